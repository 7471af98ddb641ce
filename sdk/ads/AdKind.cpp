#include "sdk/ads/AdKind.h"

namespace Sdk {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::RewardedInterstitial:
      return "rewarded_interstitial";
    case AdKind::Banner:
      return "banner";
    case AdKind::MRec:
      return "mrec";
  }
  return "unknown";
}

const char* AdFormatLabel(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "INTER";
    case AdKind::Rewarded:
      return "REWARDED";
    case AdKind::RewardedInterstitial:
      return "REWARDED_INTER";
    case AdKind::Banner:
      return "BANNER";
    case AdKind::MRec:
      return "MREC";
  }
  return "UNKNOWN";
}

bool IsFullscreen(AdKind kind) { return !IsAdView(kind); }
bool IsRewarded(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }
bool IsAdView(AdKind kind) { return kind == AdKind::Banner || kind == AdKind::MRec; }

}  // namespace Sdk
