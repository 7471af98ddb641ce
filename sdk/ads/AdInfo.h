#pragma once

#include <string>

namespace Sdk {

// What the mediation SDK tells about a loaded or shown ad.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;     // AdFormatLabel of its kind
  std::string networkName;  // the ad network that filled it
  std::string placement;    // the placement it was shown under; empty before it is shown
  double revenue = 0;       // US dollars for one impression
  std::string revenuePrecision = "exact";
};

}  // namespace Sdk
