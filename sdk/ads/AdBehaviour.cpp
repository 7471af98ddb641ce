#include "sdk/ads/AdBehaviour.h"

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

using Engine::Settings;

namespace {

const std::vector<std::string>& DefaultNetworks() {
  static const std::vector<std::string> names{"AppLovin", "Google AdMob", "Unity Ads", "Mintegral",
                                              "Liftoff Monetize"};
  return names;
}

double DefaultRevenue(const std::string& kindName) {
  static const std::map<std::string, double> table{
      {"interstitial", 0.012}, {"rewarded", 0.025}, {"rewarded_interstitial", 0.02},
      {"banner", 0.0004},      {"mrec", 0.0015},    {"app_open", 0.008}};
  auto it = table.find(kindName);
  return it == table.end() ? 0.001 : it->second;
}

constexpr double kMaxSeconds = 3600;  // no stand-in waits longer than an hour for anything
constexpr double kMaxRevenue = 100;   // dollars for one impression

double Seconds(const char* key, double fallback) {
  return Settings::GetNumber(key, fallback, 0, kMaxSeconds);
}
double Rate(const char* key, double fallback) { return Settings::GetNumber(key, fallback, 0, 1); }

std::string Mode() {
  std::string mode = Settings::GetString("ads", "fill");
  if (mode == "fill" || mode == "nofill" || mode == "slow") return mode;
  static std::string reported;
  if (reported != mode) {
    reported = mode;
    SdkLog::Always(Engine::LogLevel::Warning,
                   "ads setting '" + mode + "' is not fill, nofill or slow; ads fill");
  }
  return "fill";
}

}  // namespace

AdBehaviour AdBehaviour::Read() {
  AdBehaviour b;
  b.mode = Mode();
  b.reachable = Engine::Reachability::IsReachable();
  b.latency = Seconds("ads_latency", b.latency);
  b.slowLatency = Seconds("ads_slow_latency", b.slowLatency);
  b.fillRate = Rate("ads_fill_rate", b.fillRate);
  b.loadErrorRate = Rate("ads_load_error_rate", b.loadErrorRate);
  b.displayErrorRate = Rate("ads_display_error_rate", b.displayErrorRate);
  b.clickRate = Rate("ads_click_rate", b.clickRate);
  b.skipRate = Rate("ads_skip_rate", b.skipRate);
  b.watchSeconds = Seconds("ads_watch_seconds", b.watchSeconds);
  b.bannerRefresh = std::max(1.0, Seconds("ads_banner_refresh", b.bannerRefresh));
  b.initLatency = Seconds("sdk_init_latency", b.initLatency);
  b.country = Settings::GetString("ads_country", b.country);
  b.networks = Settings::GetList("ads_networks");
  if (b.networks.empty()) b.networks = DefaultNetworks();
  return b;
}

double AdBehaviour::LoadLatency() const { return mode == "slow" ? slowLatency : latency; }

AdBehaviour::Outcome AdBehaviour::DrawLoadOutcome() const {
  if (!reachable) return Outcome::NoNetwork;
  if (mode == "nofill") return Outcome::NoFill;
  if (Chance(loadErrorRate)) return Outcome::Failed;
  return Chance(fillRate) ? Outcome::Fill : Outcome::NoFill;
}

double AdBehaviour::Revenue(const std::string& kindName) const {
  return Settings::GetNumber("ads_revenue_" + kindName, DefaultRevenue(kindName), 0, kMaxRevenue);
}

std::string AdBehaviour::Network(size_t turn) const { return networks[turn % networks.size()]; }

bool AdBehaviour::Chance(double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return Engine::Random::Value() < rate;
}

}  // namespace Sdk
