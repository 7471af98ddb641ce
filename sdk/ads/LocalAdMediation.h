#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sdk/ads/AdBehaviour.h"
#include "sdk/ads/AdListenerSet.h"
#include "sdk/ads/IAdMediation.h"
#include "sdk/core/StandIn.h"

namespace Sdk {

// The local stand-in for the ad-mediation SDK. It behaves like the real one as far as the game
// can tell: the initialisation and every load take their time and may fail (no fill, no
// network, a bad unit, an SDK key that is not in its form), a shown ad reports displayed and
// revenue paid at once, maybe a click halfway, the reward (rewarded kinds, unless skipped) and
// its dismissal after the watch time. Banners reload every refresh period and pay one
// impression per load while visible. Behaviour comes from AdBehaviour; calls go to the call
// log under "ads".
class LocalAdMediation : public IAdMediation, private StandIn {
 public:
  LocalAdMediation();

  void AddInitializedListener(const Requester& requester,
                              std::function<void(const SdkConfiguration&)> onInitialized) override;
  void SetUserId(const std::string& userId) override;
  void SetSdkKey(const std::string& sdkKey) override;
  void SetHasUserConsent(bool consent) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return initState == InitState::Done; }
  SdkConfiguration Configuration() const override { return configuration; }

  void AddListener(AdKind kind, const Requester& requester, AdListener listener) override;

  void LoadAd(AdKind kind, const std::string& unit) override;
  bool IsAdReady(AdKind kind, const std::string& unit) const override;
  void ShowAd(AdKind kind, const std::string& unit, const std::string& placement,
              const std::string& customData) override;

  void CreateAdView(AdKind kind, const std::string& unit, AdViewPosition position) override;
  void SetAdViewBackgroundColor(AdKind kind, const std::string& unit, Engine::Color color) override;
  void ShowAdView(AdKind kind, const std::string& unit) override;
  void HideAdView(AdKind kind, const std::string& unit) override;

  // What is on the screen now, for the simulator's report.
  bool IsShowingFullscreenAd() const { return showingFullscreen; }
  bool IsAdViewVisible(AdKind kind, const std::string& unit) const;
  // Visible and holding an ad: what a phone would draw in the view's place.
  bool IsAdViewShowing(AdKind kind, const std::string& unit) const;

  static bool IsSdkKeyForm(const std::string& key);   // 86 letters, digits, '-' or '_'
  static bool IsAdUnitForm(const std::string& unit);  // 16 lower-case hexadecimal digits

 private:
  enum class InitState { NotStarted, Running, Done };
  enum class SlotState { Idle, Loading, Ready, Showing };
  using Key = std::pair<AdKind, std::string>;

  struct FullscreenSlot {
    SlotState state = SlotState::Idle;
    AdInfo info;
  };
  struct AdViewSlot {
    AdViewPosition position = AdViewPosition::BottomCenter;
    bool visible = false;
    bool loaded = false;
    bool impressed = false;  // this load has paid its impression
    AdInfo info;
  };
  struct InitListener {
    Requester requester;
    std::function<void(const SdkConfiguration&)> fn;
  };

  std::optional<AdError> LoadFailure(const std::string& unit, const AdBehaviour& behaviour) const;
  AdInfo MakeInfo(AdKind kind, const std::string& unit, const AdBehaviour& behaviour);
  void FinishInit(bool keyAccepted, std::string country);
  void FinishLoad(AdKind kind, const std::string& unit, const std::optional<AdError>& failure,
                  const AdInfo& info);
  void FailDisplay(AdKind kind, const std::string& unit, const AdError& error, const AdInfo& info);
  void PlayShown(AdKind kind, const std::string& unit, const AdBehaviour& behaviour);
  void FinishShow(AdKind kind, const std::string& unit);
  void LoadAdView(AdKind kind, const std::string& unit);
  void FinishAdViewLoad(AdKind kind, const std::string& unit, const std::optional<AdError>& failure,
                        const AdInfo& info);
  void RefreshAdView(AdKind kind, const std::string& unit);
  void PayAdViewImpression(AdKind kind, const std::string& unit);
  AdViewSlot* FindAdView(AdKind kind, const std::string& unit, const char* operation);
  bool CheckKind(AdKind kind, bool wantFullscreen, const char* operation) const;

  template <class Fn, class... Args>
  void Emit(AdKind kind, const char* name, nlohmann::json fields, Fn AdListener::*callback,
            const Args&... args) {
    fields["kind"] = AdKindName(kind);
    RecordCallback(name, std::move(fields));
    listeners.Emit(kind, callback, args...);
  }

  AdListenerSet listeners;
  std::vector<InitListener> initListeners;
  std::map<Key, FullscreenSlot> fullscreen;
  std::map<Key, AdViewSlot> adViews;
  InitState initState = InitState::NotStarted;
  SdkConfiguration configuration;
  std::string sdkKey;
  std::string userId;
  bool consent = false;
  bool showingFullscreen = false;
  size_t loads = 0;
};

}  // namespace Sdk
