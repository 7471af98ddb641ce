#pragma once

#include <functional>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdReward.h"

namespace Sdk {

// Callbacks of one ad kind; every one gets the ad unit first. Empty ones are skipped. All of
// them arrive on the main thread.
//   fullscreen kinds: loaded, load failed, displayed, display failed, clicked, revenue paid,
//                     reward received (rewarded kinds only), hidden (dismissed)
//   banner, mrec:     loaded, load failed, clicked, revenue paid, expanded, collapsed
struct AdListener {
  using InfoFn = std::function<void(const std::string& unit, const AdInfo& info)>;

  InfoFn onLoaded;
  std::function<void(const std::string& unit, const AdError& error)> onLoadFailed;
  InfoFn onDisplayed;
  std::function<void(const std::string& unit, const AdError& error, const AdInfo& info)> onDisplayFailed;
  InfoFn onClicked;
  InfoFn onRevenuePaid;
  std::function<void(const std::string& unit, const AdReward& reward, const AdInfo& info)> onRewardReceived;
  InfoFn onHidden;
  InfoFn onExpanded;
  InfoFn onCollapsed;
};

}  // namespace Sdk
