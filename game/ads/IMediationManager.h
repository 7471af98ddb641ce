#pragma once

#include <string>

namespace Tessel {

// What the ad facade needs from the mediation SDK's controller.
class IMediationManager {
 public:
  virtual ~IMediationManager() = default;

  virtual void Init() = 0;
  virtual bool IsLoadInterstitial() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsLoadRewardedAd() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void ShowRewardedAd(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  virtual bool ShowBanner() = 0;
  // The next interstitial stands in for a rewarded video: its dismissal grants the reward.
  virtual void SetInterBackup() = 0;
};

}  // namespace Tessel
