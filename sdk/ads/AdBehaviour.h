#pragma once

#include <string>
#include <vector>

#include "sdk/ads/AdKind.h"

namespace Sdk {

// How the stand-in ad services behave, read from the run's settings at every request, so the
// simulator's `ads fill|nofill|slow` and `network on|off` apply from the next load on.
//   "ads"                    fill | nofill | slow (default fill)
//   "ads_latency"            seconds a load takes (0.5)
//   "ads_slow_latency"       seconds a load takes in slow mode (6)
//   "ads_fill_rate"          share of loads that fill (1)
//   "ads_load_error_rate"    share of loads that fail with an error other than no fill (0)
//   "ads_display_error_rate" share of shows that fail to display (0)
//   "ads_click_rate"         share of impressions the player clicks (0)
//   "ads_skip_rate"          share of rewarded ads closed before the reward (0)
//   "ads_watch_seconds"      how long a full-screen ad stays up (3)
//   "ads_banner_refresh"     seconds between banner reloads (30)
//   "ads_country"            the country code the SDK reports ("US")
//   "ads_networks"           ad network names, taken in turn by the loads
//   "ads_revenue_<kind>"     US dollars per impression, <kind> as AdKindName or "app_open"
//   "sdk_init_latency"       seconds an SDK takes to initialise (0.3)
// Reachability ("network") off makes every load fail as having no network.
class AdBehaviour {
 public:
  enum class Outcome { Fill, NoFill, NoNetwork, Failed };

  static AdBehaviour Read();

  double LoadLatency() const;
  // Draws the outcome of one load.
  Outcome DrawLoadOutcome() const;
  double Revenue(const std::string& kindName) const;
  // The network that fills a service's load number `turn`: the list is taken in turn.
  std::string Network(size_t turn) const;
  // True with the given probability; rates of 0 and 1 draw nothing from the random source.
  static bool Chance(double rate);

  std::string mode = "fill";
  bool reachable = true;
  double latency = 0.5;
  double slowLatency = 6;
  double fillRate = 1;
  double loadErrorRate = 0;
  double displayErrorRate = 0;
  double clickRate = 0;
  double skipRate = 0;
  double watchSeconds = 3;
  double bannerRefresh = 30;
  double initLatency = 0.3;
  std::string country = "US";
  std::vector<std::string> networks;
};

}  // namespace Sdk
