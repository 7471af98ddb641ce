#pragma once

#include <map>
#include <string>

#include "sdk/attribution/MediationNetwork.h"

namespace Sdk {

// One paid ad impression as the attribution SDK records it.
struct AdRevenueRecord {
  std::string monetizationNetwork;  // the ad network that served the impression
  MediationNetwork mediationNetwork = MediationNetwork::ApplovinMax;
  double revenue = 0;
  std::string currency = "USD";  // ISO 4217, three capital letters
  std::map<std::string, std::string> additionalParameters;
};

}  // namespace Sdk
