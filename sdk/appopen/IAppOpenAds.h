#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/appopen/AppOpenAd.h"
#include "sdk/appopen/AppOpenError.h"
#include "sdk/core/Requester.h"

namespace Sdk {

// The app-open ad service, separate from the ad-mediation SDK. Answers arrive on the main thread.
class IAppOpenAds {
 public:
  // The loaded ad, or no ad and the reason.
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenError> error)>;

  virtual ~IAppOpenAds() = default;
  virtual void SetUserConsent(bool consent) = 0;
  virtual void Initialize(const Requester& requester, std::function<void()> onInitialized) = 0;
  virtual void Load(const Requester& requester, const std::string& unit, LoadCallback onLoaded) = 0;
};

}  // namespace Sdk
