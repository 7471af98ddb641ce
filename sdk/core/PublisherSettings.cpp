#include "sdk/core/PublisherSettings.h"

#include "engine/platform/Settings.h"

namespace Sdk {

using Engine::Settings;

std::string PublisherSettings::SdkKey() { return Settings::GetString(kSdkKey, ""); }
std::string PublisherSettings::InterstitialUnit() { return Settings::GetString(kInterstitialUnit, ""); }
std::string PublisherSettings::RewardedUnit() { return Settings::GetString(kRewardedUnit, ""); }
std::string PublisherSettings::BannerUnit() { return Settings::GetString(kBannerUnit, ""); }
std::string PublisherSettings::MRecUnit() { return Settings::GetString(kMRecUnit, ""); }
std::string PublisherSettings::RewardedInterstitialUnit() {
  return Settings::GetString(kRewardedInterstitialUnit, "");
}
std::vector<std::string> PublisherSettings::AppOpenUnits() { return Settings::GetList(kAppOpenUnits); }
std::string PublisherSettings::RemoteConfigUrl() { return Settings::GetString(kRemoteConfigUrl, ""); }

std::vector<std::string> PublisherSettings::SecretValues() {
  std::vector<std::string> values{SdkKey(),     InterstitialUnit(), RewardedUnit(),
                                  BannerUnit(), MRecUnit(),         RewardedInterstitialUnit()};
  for (auto& unit : AppOpenUnits()) values.push_back(unit);
  std::erase_if(values, [](const std::string& v) { return v.empty(); });
  return values;
}

}  // namespace Sdk
