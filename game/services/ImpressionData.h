#pragma once

#include <string>

namespace Tessel {

// One paid ad impression as the mediation controller hands it to the revenue reporter.
struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;  // may be empty
  double Revenue = 0;     // US dollars
  std::string AdFormat;   // "interstitial", "video_reward" or "banner"
};

}  // namespace Tessel
