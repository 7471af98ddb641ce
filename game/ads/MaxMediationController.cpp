#include "game/ads/MaxMediationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/ads/AdConsent.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/TesselAdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "sdk/ads/AdErrorCode.h"
#include "sdk/ads/AdListener.h"
#include "sdk/ads/IAdMediation.h"
#include "sdk/attribution/IAttribution.h"
#include "sdk/core/PublisherSettings.h"
#include "sdk/core/Services.h"

namespace Tessel {

using Sdk::AdKind;

namespace {

void GrantReward() {
  AdManager* ads = AdManager::Instance();
  if (ads && ads->onGetReward) ads->onGetReward();
}

}  // namespace

float MaxMediationController::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, attempt)));
}

Sdk::IAdMediation& MaxMediationController::Max() const { return Sdk::Services::Mediation(); }

void MaxMediationController::Init() {
  InterstitialAdUnitId = Sdk::PublisherSettings::InterstitialUnit();
  RewardedAdUnitId = Sdk::PublisherSettings::RewardedUnit();
  BannerAdUnitId = Sdk::PublisherSettings::BannerUnit();
  MRecAdUnitId = Sdk::PublisherSettings::MRecUnit();
  RewardedInterstitialAdUnitId = Sdk::PublisherSettings::RewardedInterstitialUnit();

  Max().AddInitializedListener(*this,
                               [this](const Sdk::SdkConfiguration& config) { OnSdkInitialized(config); });
  Max().SetUserId(Sdk::Services::Attribution().DeviceId());
  Max().SetSdkKey(Sdk::PublisherSettings::SdkKey());
  Max().SetHasUserConsent(AdConsent::IsGiven());
  Max().InitializeSdk();
}

void MaxMediationController::OnSdkInitialized(const Sdk::SdkConfiguration&) {
  Engine::Log::Info("MAX SDK Initialized");
  if (HasFlag(TypeAdsUse, TypeAdsMax::Inter)) InitializeInterstitialAds();
  if (HasFlag(TypeAdsUse, TypeAdsMax::Reward)) InitializeRewardedAds();
  if (HasFlag(TypeAdsUse, TypeAdsMax::Inter_Reward)) InitializeRewardedInterstitialAds();
  if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) InitializeBannerAds();
  if (HasFlag(TypeAdsUse, TypeAdsMax::MRec)) InitializeMRecAds();
}

void MaxMediationController::ScheduleRetry(int& attempt, void (MaxMediationController::*load)()) {
  ++attempt;
  StartRoutine(Engine::Routine::Delay(RetryDelay(attempt), [this, load] { (this->*load)(); }));
}

// ----- interstitial ----------------------------------------------------------------------------

void MaxMediationController::InitializeInterstitialAds() {
  Sdk::AdListener l;
  l.onLoaded = [this](const std::string&, const Sdk::AdInfo&) { interstitialRetryAttempt = 0; };
  l.onLoadFailed = [this](const std::string&, const Sdk::AdError&) {
    ScheduleRetry(interstitialRetryAttempt, &MaxMediationController::LoadInterstitial);
  };
  l.onDisplayFailed = [this](const std::string&, const Sdk::AdError&, const Sdk::AdInfo&) {
    LoadInterstitial();
  };
  l.onHidden = [this](const std::string&, const Sdk::AdInfo&) { OnInterstitialHidden(); };
  l.onClicked = [this](const std::string&, const Sdk::AdInfo&) {
    interstitialRetryAttempt = 0;
    LogAttribution("event_interstitial_ad_clicked", "interstitial_ad_clicked", "interstitial_ad_clicked");
  };
  l.onRevenuePaid = [this](const std::string&, const Sdk::AdInfo& info) {
    ReportRevenue(info, "interstitial", "Interstitial revenue paid");
  };
  l.onDisplayed = [](const std::string&, const Sdk::AdInfo&) {
    Engine::Log::Info("InterstitialDisplayedEvent");
    LogAttribution("event_interstitial_ad_impression", "event_interstitial_ad_impression",
                   "event_interstitial_ad_impression");
  };
  Max().AddListener(AdKind::Interstitial, *this, std::move(l));
  LoadInterstitial();
}

void MaxMediationController::OnInterstitialHidden() {
  if (isBackupInter) {
    isBackupInter = false;
    GrantReward();
  }
  LoadInterstitial();
}

bool MaxMediationController::IsLoadInterstitial() {
  return Max().IsAdReady(AdKind::Interstitial, InterstitialAdUnitId);
}

void MaxMediationController::LoadInterstitial() { Max().LoadAd(AdKind::Interstitial, InterstitialAdUnitId); }

void MaxMediationController::ShowInterstitial(const std::string& placement) {
  ShowFullscreen(AdKind::Interstitial, InterstitialAdUnitId, placement);
}

void MaxMediationController::ShowFullscreen(AdKind kind, const std::string& unit,
                                            const std::string& placement) {
  if (!Max().IsAdReady(kind, unit)) return;
  AppOpenAdManager::Instance().IsShowAds = false;
  Max().ShowAd(kind, unit, placement, "");
}

// ----- rewarded video --------------------------------------------------------------------------

void MaxMediationController::InitializeRewardedAds() {
  Sdk::AdListener l;
  l.onLoaded = [this](const std::string&, const Sdk::AdInfo&) {
    Engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  };
  l.onLoadFailed = [this](const std::string&, const Sdk::AdError&) {
    ScheduleRetry(rewardedRetryAttempt, &MaxMediationController::LoadRewardedAd);
  };
  l.onDisplayFailed = [this](const std::string&, const Sdk::AdError&, const Sdk::AdInfo&) {
    LoadRewardedAd();
  };
  l.onDisplayed = [](const std::string&, const Sdk::AdInfo&) { Engine::Log::Info("Rewarded ad displayed"); };
  l.onClicked = [](const std::string&, const Sdk::AdInfo&) {
    LogAttribution("event_video_reward_clicked", "clicked_video", "clicked_video");
  };
  l.onHidden = [this](const std::string&, const Sdk::AdInfo&) {
    Engine::Log::Info("Rewarded ad dismissed");
    LoadRewardedAd();
  };
  l.onRewardReceived = [](const std::string&, const Sdk::AdReward&, const Sdk::AdInfo&) { GrantReward(); };
  l.onRevenuePaid = [this](const std::string&, const Sdk::AdInfo& info) {
    ReportRevenue(info, "video_reward", "Rewarded ad revenue paid");
  };
  Max().AddListener(AdKind::Rewarded, *this, std::move(l));
  LoadRewardedAd();
}

bool MaxMediationController::IsLoadRewardedAd() {
  return Max().IsAdReady(AdKind::Rewarded, RewardedAdUnitId);
}

void MaxMediationController::LoadRewardedAd() { Max().LoadAd(AdKind::Rewarded, RewardedAdUnitId); }

void MaxMediationController::ShowRewardedAd(const std::string& placement) {
  ShowFullscreen(AdKind::Rewarded, RewardedAdUnitId, placement);
}

// ----- rewarded interstitial, banner, medium rectangle -----------------------------------------

void MaxMediationController::InitializeRewardedInterstitialAds() {
  if (!Max().IsAdReady(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId))
    Max().LoadAd(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MaxMediationController::InitializeBannerAds() {
  Sdk::AdListener l;
  l.onLoaded = [](const std::string&, const Sdk::AdInfo&) {
    Engine::Log::Info("Banner ad loaded");
    TesselAdManager::LoadBannerAds();
  };
  l.onLoadFailed = [](const std::string&, const Sdk::AdError& error) {
    Engine::Log::Info(std::string("Banner ad failed to load with error code: ") +
                      Sdk::AdErrorCodeName(error.code));
  };
  l.onClicked = [](const std::string&, const Sdk::AdInfo&) { Engine::Log::Info("Banner ad clicked"); };
  l.onRevenuePaid = [this](const std::string&, const Sdk::AdInfo& info) {
    ReportRevenue(info, "banner", "Banner ad revenue paid");
  };
  Max().AddListener(AdKind::Banner, *this, std::move(l));
  Max().CreateAdView(AdKind::Banner, BannerAdUnitId, Sdk::AdViewPosition::BottomCenter);
  Max().SetAdViewBackgroundColor(AdKind::Banner, BannerAdUnitId, Engine::Color{0, 0, 0, 0});
  Max().ShowAdView(AdKind::Banner, BannerAdUnitId);
}

void MaxMediationController::HideBanner() { Max().HideAdView(AdKind::Banner, BannerAdUnitId); }

void MaxMediationController::InitializeMRecAds() {
  Max().CreateAdView(AdKind::MRec, MRecAdUnitId, Sdk::AdViewPosition::BottomCenter);
  Sdk::AdListener l;
  l.onLoaded = [](const std::string&, const Sdk::AdInfo&) { Engine::Log::Info("MRecAdLoadedEvent"); };
  l.onLoadFailed = [](const std::string&, const Sdk::AdError&) {
    Engine::Log::Info("MRecAdLoadFailedEvent");
  };
  // Reported as an interstitial impression, through the interstitial's own handler.
  l.onRevenuePaid = [this](const std::string&, const Sdk::AdInfo& info) {
    ReportRevenue(info, "interstitial", "Interstitial revenue paid");
  };
  Max().AddListener(AdKind::MRec, *this, std::move(l));
}

// ----- reports ---------------------------------------------------------------------------------

void MaxMediationController::ReportRevenue(const Sdk::AdInfo& info, const char* adFormat,
                                           const char* logLine) const {
  Engine::Log::Info(logLine);
  ImpressionData data;
  data.CountryCode = Max().Configuration().countryCode;
  data.NetworkName = info.networkName;
  data.AdUnitIdentifier = info.adUnitIdentifier;
  data.Placement = info.placement;
  data.Revenue = info.revenue;
  data.AdFormat = adFormat;
  AnalyticsRevenueAds::SendEvent(data);
}

void MaxMediationController::LogAttribution(const std::string& event, const std::string& key,
                                            const std::string& value) {
  Sdk::Services::Attribution().LogEvent(event, {{key, value}});
}

}  // namespace Tessel
