#include "sdk/ads/LocalAdMediation.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/PublisherSettings.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr size_t kAdUnitLength = 16;
constexpr double kExpandedSeconds = 1.0;  // a clicked banner's landing page stays open this long

nlohmann::json InfoJson(const AdInfo& info) {
  return {{"unit", info.adUnitIdentifier},
          {"network", info.networkName},
          {"placement", info.placement},
          {"revenue", info.revenue}};
}

nlohmann::json ErrorJson(const std::string& unit, const AdError& error) {
  return {{"unit", unit},
          {"code", static_cast<int>(error.code)},
          {"code_name", AdErrorCodeName(error.code)},
          {"message", error.message}};
}

}  // namespace

LocalAdMediation::LocalAdMediation() : StandIn("ads") {}

bool LocalAdMediation::IsSdkKeyForm(const std::string& key) {
  return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

bool LocalAdMediation::IsAdUnitForm(const std::string& unit) {
  return unit.size() == kAdUnitLength && std::all_of(unit.begin(), unit.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'f');
         });
}

// ----- start-up ------------------------------------------------------------------------------

void LocalAdMediation::AddInitializedListener(const Requester& requester,
                                              std::function<void(const SdkConfiguration&)> onInitialized) {
  RecordCall("AddInitializedListener");
  initListeners.push_back(InitListener{requester, std::move(onInitialized)});
}

void LocalAdMediation::SetUserId(const std::string& id) {
  RecordCall("SetUserId", {{"user_id", id}});
  userId = id;
}

void LocalAdMediation::SetSdkKey(const std::string& key) {
  RecordCall("SetSdkKey", {{"sdk_key", key}});
  sdkKey = key;
}

void LocalAdMediation::SetHasUserConsent(bool given) {
  RecordCall("SetHasUserConsent", {{"consent", given}});
  consent = given;
}

void LocalAdMediation::InitializeSdk() {
  RecordCall("InitializeSdk");
  if (initState != InitState::NotStarted) {
    SdkLog::Warning("ad mediation: InitializeSdk called again; ignored");
    return;
  }
  initState = InitState::Running;
  const bool keyAccepted = IsSdkKeyForm(sdkKey);
  if (!keyAccepted)
    SdkLog::Always(Engine::LogLevel::Warning,
                   "ad mediation: the SDK key is missing or not 86 letters, digits, '-' or '_' (setting '" +
                       std::string(PublisherSettings::kSdkKey) + "'); no ad will load");
  const AdBehaviour behaviour = AdBehaviour::Read();
  Later(Requester::Unowned(), behaviour.initLatency,
        [this, keyAccepted, country = behaviour.country] { FinishInit(keyAccepted, country); });
}

void LocalAdMediation::FinishInit(bool keyAccepted, std::string country) {
  initState = InitState::Done;
  configuration = SdkConfiguration{keyAccepted, std::move(country), consent};
  RecordCallback("OnSdkInitialized", {{"success", keyAccepted}, {"country", configuration.countryCode}});
  std::erase_if(initListeners, [](const InitListener& l) { return !l.requester.IsAlive(); });
  const auto snapshot = initListeners;
  for (const auto& l : snapshot)
    if (l.requester.IsAlive() && l.fn) l.fn(configuration);
}

// ----- full-screen ads -----------------------------------------------------------------------

void LocalAdMediation::AddListener(AdKind kind, const Requester& requester, AdListener listener) {
  RecordCall("AddListener", {{"kind", AdKindName(kind)}});
  listeners.Add(kind, requester, std::move(listener));
}

bool LocalAdMediation::CheckKind(AdKind kind, bool wantFullscreen, const char* operation) const {
  if (IsFullscreen(kind) == wantFullscreen) return true;
  SdkLog::Warning(std::string("ad mediation: ") + operation + " does not serve " + AdKindName(kind) +
                  " ads; ignored");
  return false;
}

std::optional<AdError> LocalAdMediation::LoadFailure(const std::string& unit,
                                                     const AdBehaviour& behaviour) const {
  if (!configuration.isSuccessfullyInitialized)
    return AdError{AdErrorCode::Unspecified, "the SDK is not initialised"};
  if (!IsAdUnitForm(unit))
    return AdError{AdErrorCode::InvalidAdUnitId, "the ad unit identifier is not valid"};
  switch (behaviour.DrawLoadOutcome()) {
    case AdBehaviour::Outcome::Fill:
      return std::nullopt;
    case AdBehaviour::Outcome::NoFill:
      return AdError{AdErrorCode::NoFill, "no ad to show"};
    case AdBehaviour::Outcome::NoNetwork:
      return AdError{AdErrorCode::NoNetwork, "no network connection"};
    case AdBehaviour::Outcome::Failed:
      return AdError{AdErrorCode::AdLoadFailed, "the ad network failed to load"};
  }
  return AdError{};
}

AdInfo LocalAdMediation::MakeInfo(AdKind kind, const std::string& unit, const AdBehaviour& behaviour) {
  AdInfo info;
  info.adUnitIdentifier = unit;
  info.adFormat = AdFormatLabel(kind);
  info.networkName = behaviour.Network(loads++);
  info.revenue = behaviour.Revenue(AdKindName(kind));
  return info;
}

void LocalAdMediation::LoadAd(AdKind kind, const std::string& unit) {
  RecordCall("LoadAd", {{"kind", AdKindName(kind)}, {"unit", unit}});
  if (!CheckKind(kind, true, "LoadAd")) return;
  FullscreenSlot& slot = fullscreen[{kind, unit}];
  if (slot.state != SlotState::Idle) return;  // loading, loaded or on screen: the SDK ignores it
  slot.state = SlotState::Loading;
  const AdBehaviour behaviour = AdBehaviour::Read();
  auto failure = LoadFailure(unit, behaviour);
  AdInfo info = MakeInfo(kind, unit, behaviour);
  Later(Requester::Unowned(), behaviour.LoadLatency(),
        [this, kind, unit, failure, info] { FinishLoad(kind, unit, failure, info); });
}

void LocalAdMediation::FinishLoad(AdKind kind, const std::string& unit, const std::optional<AdError>& failure,
                                  const AdInfo& info) {
  FullscreenSlot& slot = fullscreen[{kind, unit}];
  if (failure) {
    slot.state = SlotState::Idle;
    Emit(kind, "OnAdLoadFailed", ErrorJson(unit, *failure), &AdListener::onLoadFailed, unit, *failure);
    return;
  }
  slot.state = SlotState::Ready;
  slot.info = info;
  Emit(kind, "OnAdLoaded", InfoJson(info), &AdListener::onLoaded, unit, info);
}

bool LocalAdMediation::IsAdReady(AdKind kind, const std::string& unit) const {
  auto it = fullscreen.find({kind, unit});
  return it != fullscreen.end() && it->second.state == SlotState::Ready;
}

void LocalAdMediation::ShowAd(AdKind kind, const std::string& unit, const std::string& placement,
                              const std::string& customData) {
  RecordCall(
      "ShowAd",
      {{"kind", AdKindName(kind)}, {"unit", unit}, {"placement", placement}, {"custom_data", customData}});
  if (!CheckKind(kind, true, "ShowAd")) return;
  auto it = fullscreen.find({kind, unit});
  AdInfo info = it != fullscreen.end() ? it->second.info : AdInfo{};
  info.adUnitIdentifier = unit;
  info.adFormat = AdFormatLabel(kind);
  info.placement = placement;
  const AdBehaviour behaviour = AdBehaviour::Read();
  if (it == fullscreen.end() || it->second.state != SlotState::Ready)
    return FailDisplay(kind, unit, {AdErrorCode::FullscreenAdNotReady, "the ad is not ready"}, info);
  if (showingFullscreen)
    return FailDisplay(kind, unit, {AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on the screen"},
                       info);
  if (AdBehaviour::Chance(behaviour.displayErrorRate)) {
    it->second.state = SlotState::Idle;  // the failed ad is used up
    return FailDisplay(kind, unit, {AdErrorCode::AdDisplayFailed, "the ad failed to display"}, info);
  }
  it->second.state = SlotState::Showing;
  it->second.info = info;
  showingFullscreen = true;
  PlayShown(kind, unit, behaviour);
}

void LocalAdMediation::FailDisplay(AdKind kind, const std::string& unit, const AdError& error,
                                   const AdInfo& info) {
  Later(Requester::Unowned(), 0, [this, kind, unit, error, info] {
    nlohmann::json fields = ErrorJson(unit, error);
    fields["placement"] = info.placement;
    Emit(kind, "OnAdDisplayFailed", std::move(fields), &AdListener::onDisplayFailed, unit, error, info);
  });
}

// Displayed and revenue paid at once, a click halfway, the reward and the dismissal at the end.
void LocalAdMediation::PlayShown(AdKind kind, const std::string& unit, const AdBehaviour& behaviour) {
  const AdInfo info = fullscreen[{kind, unit}].info;
  const Requester any = Requester::Unowned();
  Later(any, 0, [this, kind, unit, info] {
    Emit(kind, "OnAdDisplayed", InfoJson(info), &AdListener::onDisplayed, unit, info);
    Emit(kind, "OnAdRevenuePaid", InfoJson(info), &AdListener::onRevenuePaid, unit, info);
  });
  if (AdBehaviour::Chance(behaviour.clickRate))
    Later(any, behaviour.watchSeconds / 2, [this, kind, unit, info] {
      Emit(kind, "OnAdClicked", InfoJson(info), &AdListener::onClicked, unit, info);
    });
  if (IsRewarded(kind) && !AdBehaviour::Chance(behaviour.skipRate))
    Later(any, behaviour.watchSeconds, [this, kind, unit, info] {
      const AdReward reward{"reward", 1};
      Emit(kind, "OnAdReceivedReward", InfoJson(info), &AdListener::onRewardReceived, unit, reward, info);
    });
  Later(any, behaviour.watchSeconds, [this, kind, unit] { FinishShow(kind, unit); });
}

void LocalAdMediation::FinishShow(AdKind kind, const std::string& unit) {
  FullscreenSlot& slot = fullscreen[{kind, unit}];
  const AdInfo info = slot.info;
  slot = FullscreenSlot{};
  showingFullscreen = false;
  Emit(kind, "OnAdHidden", InfoJson(info), &AdListener::onHidden, unit, info);
}

// ----- banner and medium rectangle -----------------------------------------------------------

LocalAdMediation::AdViewSlot* LocalAdMediation::FindAdView(AdKind kind, const std::string& unit,
                                                           const char* operation) {
  if (!CheckKind(kind, false, operation)) return nullptr;
  auto it = adViews.find({kind, unit});
  if (it != adViews.end()) return &it->second;
  SdkLog::Warning(std::string("ad mediation: ") + operation + " before the " + AdKindName(kind) + " " + unit +
                  " was created; ignored");
  return nullptr;
}

void LocalAdMediation::CreateAdView(AdKind kind, const std::string& unit, AdViewPosition position) {
  RecordCall("CreateAdView",
             {{"kind", AdKindName(kind)}, {"unit", unit}, {"position", AdViewPositionName(position)}});
  if (!CheckKind(kind, false, "CreateAdView")) return;
  if (adViews.contains({kind, unit})) {
    SdkLog::Warning(std::string("ad mediation: the ") + AdKindName(kind) + " " + unit +
                    " exists already; ignored");
    return;
  }
  adViews[{kind, unit}].position = position;
  LoadAdView(kind, unit);
}

void LocalAdMediation::LoadAdView(AdKind kind, const std::string& unit) {
  const AdBehaviour behaviour = AdBehaviour::Read();
  auto failure = LoadFailure(unit, behaviour);
  AdInfo info = MakeInfo(kind, unit, behaviour);
  Later(Requester::Unowned(), behaviour.LoadLatency(),
        [this, kind, unit, failure, info] { FinishAdViewLoad(kind, unit, failure, info); });
}

void LocalAdMediation::FinishAdViewLoad(AdKind kind, const std::string& unit,
                                        const std::optional<AdError>& failure, const AdInfo& info) {
  AdViewSlot& view = adViews[{kind, unit}];
  if (failure) {
    Emit(kind, "OnAdLoadFailed", ErrorJson(unit, *failure), &AdListener::onLoadFailed, unit, *failure);
  } else {
    view.loaded = true;
    view.impressed = false;
    view.info = info;
    Emit(kind, "OnAdLoaded", InfoJson(info), &AdListener::onLoaded, unit, info);
    if (view.visible) PayAdViewImpression(kind, unit);
  }
  Later(Requester::Unowned(), AdBehaviour::Read().bannerRefresh,
        [this, kind, unit] { RefreshAdView(kind, unit); });
}

// A hidden view that has an ad keeps it; one without an ad, or on the screen, loads anew.
void LocalAdMediation::RefreshAdView(AdKind kind, const std::string& unit) {
  AdViewSlot& view = adViews[{kind, unit}];
  if (view.visible || !view.loaded) {
    LoadAdView(kind, unit);
    return;
  }
  Later(Requester::Unowned(), AdBehaviour::Read().bannerRefresh,
        [this, kind, unit] { RefreshAdView(kind, unit); });
}

void LocalAdMediation::PayAdViewImpression(AdKind kind, const std::string& unit) {
  AdViewSlot& view = adViews[{kind, unit}];
  if (!view.visible || !view.loaded || view.impressed) return;
  view.impressed = true;
  const AdInfo info = view.info;
  Emit(kind, "OnAdRevenuePaid", InfoJson(info), &AdListener::onRevenuePaid, unit, info);
  if (!AdBehaviour::Chance(AdBehaviour::Read().clickRate)) return;
  Emit(kind, "OnAdClicked", InfoJson(info), &AdListener::onClicked, unit, info);
  Emit(kind, "OnAdExpanded", InfoJson(info), &AdListener::onExpanded, unit, info);
  Later(Requester::Unowned(), kExpandedSeconds, [this, kind, unit, info] {
    Emit(kind, "OnAdCollapsed", InfoJson(info), &AdListener::onCollapsed, unit, info);
  });
}

void LocalAdMediation::SetAdViewBackgroundColor(AdKind kind, const std::string& unit, Engine::Color color) {
  RecordCall("SetAdViewBackgroundColor",
             {{"kind", AdKindName(kind)}, {"unit", unit}, {"rgba", {color.r, color.g, color.b, color.a}}});
  FindAdView(kind, unit, "SetAdViewBackgroundColor");
}

void LocalAdMediation::ShowAdView(AdKind kind, const std::string& unit) {
  RecordCall("ShowAdView", {{"kind", AdKindName(kind)}, {"unit", unit}});
  AdViewSlot* view = FindAdView(kind, unit, "ShowAdView");
  if (!view || view->visible) return;
  view->visible = true;
  Later(Requester::Unowned(), 0, [this, kind, unit] { PayAdViewImpression(kind, unit); });
}

void LocalAdMediation::HideAdView(AdKind kind, const std::string& unit) {
  RecordCall("HideAdView", {{"kind", AdKindName(kind)}, {"unit", unit}});
  if (AdViewSlot* view = FindAdView(kind, unit, "HideAdView")) view->visible = false;
}

bool LocalAdMediation::IsAdViewVisible(AdKind kind, const std::string& unit) const {
  auto it = adViews.find({kind, unit});
  return it != adViews.end() && it->second.visible;
}

bool LocalAdMediation::IsAdViewShowing(AdKind kind, const std::string& unit) const {
  auto it = adViews.find({kind, unit});
  return it != adViews.end() && it->second.visible && it->second.loaded;
}

}  // namespace Sdk
