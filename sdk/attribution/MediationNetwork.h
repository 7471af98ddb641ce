#pragma once

namespace Sdk {

// The attribution SDK's names for the mediation platform an ad-revenue record comes from.
enum class MediationNetwork { ApplovinMax, GoogleAdMob, IronSource, UnityLevelPlay, Custom };

const char* MediationNetworkName(MediationNetwork network);  // "applovin_max", ...

}  // namespace Sdk
