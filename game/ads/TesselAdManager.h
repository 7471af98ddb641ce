#pragma once

#include <functional>
#include <string>

#include "game/data/Types.h"

namespace Tessel {

// What screens call to show ads: the facade plus the interstitial cooldown, the countdown
// screen before an in-level interstitial, the toasts when nothing can be shown and the
// cooldown restart after a shown ad.
class TesselAdManager {
 public:
  static constexpr const char* kNoInternet = "No Internet!";
  static constexpr const char* kNoVideo = "No Video!";
  // Every in-level interstitial goes out under this placement, whatever the caller passed.
  static constexpr const char* kInterInGame = "inter_in_game";

  static void Init();
  static void LoadBannerAds();
  // After a countdown, when the cooldown has run out and an interstitial is loaded.
  static void ShowInterstitial(const std::string& placement);
  // At once, without a countdown; restarts the cooldown even when nothing was loaded.
  static void ShowInterNoLoading(const std::string& placement);
  static RewardAdStatus ShowAdsReward(std::function<void()> onRewarded, const std::string& placement,
                                      bool isAutoLog = true);

 private:
  static bool CooldownOver();
  static void Toast(const char* text);
};

}  // namespace Tessel
