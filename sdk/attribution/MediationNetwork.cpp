#include "sdk/attribution/MediationNetwork.h"

namespace Sdk {

const char* MediationNetworkName(MediationNetwork network) {
  switch (network) {
    case MediationNetwork::ApplovinMax:
      return "applovin_max";
    case MediationNetwork::GoogleAdMob:
      return "google_admob";
    case MediationNetwork::IronSource:
      return "ironsource";
    case MediationNetwork::UnityLevelPlay:
      return "unity_levelplay";
    case MediationNetwork::Custom:
      return "custom";
  }
  return "custom";
}

}  // namespace Sdk
