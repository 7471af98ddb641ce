#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/ads/IMediationManager.h"
#include "game/ads/TypeAdsMax.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdKind.h"

namespace Sdk {
class IAdMediation;
struct SdkConfiguration;
}  // namespace Sdk

namespace Tessel {

// The one class that talks to the ad-mediation SDK: starts it and the ad kinds of TypeAdsUse,
// reloads after failures with a back-off of 2, 4, 8, 16, 32 and then 64 seconds, grants rewards
// through AdManager::onGetReward, and passes clicks, impressions and paid impressions on. The
// key and the unit identifiers are the publisher's settings, read at Init.
class MaxMediationController : public Engine::Component, public IMediationManager {
 public:
  static constexpr int kMaxRetryExponent = 6;

  TypeAdsMax TypeAdsUse = TypeAdsMax::Inter | TypeAdsMax::Reward | TypeAdsMax::Banner;

  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;
  std::string RewardedInterstitialAdUnitId;

  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool isBackupInter = false;

  // Seconds before the next load after `attempt` consecutive failures.
  static float RetryDelay(int attempt);

  void Init() override;
  bool IsLoadInterstitial() override;
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  bool IsLoadRewardedAd() override;
  void LoadRewardedAd() override;
  void ShowRewardedAd(const std::string& placement) override;
  void HideBanner() override;
  bool ShowBanner() override { return true; }  // the banner shows itself when it is made
  void SetInterBackup() override { isBackupInter = true; }

 private:
  Sdk::IAdMediation& Max() const;
  void OnSdkInitialized(const Sdk::SdkConfiguration& configuration);
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeRewardedInterstitialAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void ScheduleRetry(int& attempt, void (MaxMediationController::*load)());
  void OnInterstitialHidden();
  void ReportRevenue(const Sdk::AdInfo& info, const char* adFormat, const char* logLine) const;
  static void LogAttribution(const std::string& event, const std::string& key, const std::string& value);
  void ShowFullscreen(Sdk::AdKind kind, const std::string& unit, const std::string& placement);
};

}  // namespace Tessel
