#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "sdk/ads/AdKind.h"
#include "sdk/ads/AdListener.h"
#include "sdk/ads/AdViewPosition.h"
#include "sdk/ads/SdkConfiguration.h"
#include "sdk/core/Requester.h"

namespace Sdk {

// The ad-mediation SDK. Everything is asynchronous: loads, shows and the initialisation answer
// later, on the main thread, through the listeners. A unit is addressed by its kind and its
// identifier, since the banner and the medium rectangle may share one.
class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  // ----- start-up -----
  virtual void AddInitializedListener(const Requester& requester,
                                      std::function<void(const SdkConfiguration&)> onInitialized) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual SdkConfiguration Configuration() const = 0;

  // ----- callbacks of one kind (several listeners may listen) -----
  virtual void AddListener(AdKind kind, const Requester& requester, AdListener listener) = 0;

  // ----- interstitial, rewarded and rewarded-interstitial units -----
  virtual void LoadAd(AdKind kind, const std::string& unit) = 0;
  virtual bool IsAdReady(AdKind kind, const std::string& unit) const = 0;
  virtual void ShowAd(AdKind kind, const std::string& unit, const std::string& placement,
                      const std::string& customData) = 0;

  // ----- banner and medium rectangle: created hidden, loading at once and refreshing -----
  virtual void CreateAdView(AdKind kind, const std::string& unit, AdViewPosition position) = 0;
  virtual void SetAdViewBackgroundColor(AdKind kind, const std::string& unit, Engine::Color color) = 0;
  virtual void ShowAdView(AdKind kind, const std::string& unit) = 0;
  virtual void HideAdView(AdKind kind, const std::string& unit) = 0;
};

}  // namespace Sdk
