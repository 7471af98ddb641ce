#pragma once

#include <string>

namespace Sdk {

// The ad kinds of the mediation SDK.
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };

// "interstitial", "rewarded", "rewarded_interstitial", "banner", "mrec": used in the call log
// and in setting names.
const char* AdKindName(AdKind kind);
// The SDK's own format label on an AdInfo: "INTER", "REWARDED", "REWARDED_INTER", "BANNER", "MREC".
const char* AdFormatLabel(AdKind kind);
bool IsFullscreen(AdKind kind);  // shown over the game and dismissed
bool IsRewarded(AdKind kind);    // grants a reward when watched
bool IsAdView(AdKind kind);      // banner or medium rectangle, placed on the screen

}  // namespace Sdk
