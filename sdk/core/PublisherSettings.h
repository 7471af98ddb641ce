#pragma once

#include <string>
#include <vector>

namespace Sdk {

// The publisher's build settings for the outside services: the mediation SDK key, the ad unit
// identifiers and the remote-configuration address. They come from the run's settings file,
// never from code. The key and the units are secrets: this layer only ever logs their tails.
class PublisherSettings {
 public:
  static constexpr const char* kSdkKey = "mediation_sdk_key";
  static constexpr const char* kInterstitialUnit = "interstitial_ad_unit";
  static constexpr const char* kRewardedUnit = "rewarded_ad_unit";
  static constexpr const char* kBannerUnit = "banner_ad_unit";
  static constexpr const char* kMRecUnit = "mrec_ad_unit";
  static constexpr const char* kRewardedInterstitialUnit = "rewarded_interstitial_ad_unit";
  static constexpr const char* kAppOpenUnits = "app_open_ad_units";  // a list, tried in order
  static constexpr const char* kRemoteConfigUrl = "remote_config_url";

  static std::string SdkKey();
  static std::string InterstitialUnit();
  static std::string RewardedUnit();
  static std::string BannerUnit();
  static std::string MRecUnit();
  static std::string RewardedInterstitialUnit();
  static std::vector<std::string> AppOpenUnits();
  static std::string RemoteConfigUrl();

  // Every secret value set now, for scrubbing what is logged.
  static std::vector<std::string> SecretValues();
};

}  // namespace Sdk
