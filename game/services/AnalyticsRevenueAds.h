#pragma once

#include "game/services/ImpressionData.h"

namespace Tessel {

// Reports every paid impression twice: as the analytics event "ad_impression_velto" and as an
// ad-revenue record of the attribution SDK. Revenue is sent even before analytics is ready,
// because a lost impression is lost money in the publisher's reports.
class AnalyticsRevenueAds {
 public:
  static constexpr const char* eventName = "ad_impression_velto";

  static void SendEvent(const ImpressionData& data);

 private:
  static void SendAnalytics(const ImpressionData& data);
  static void SendAttribution(const ImpressionData& data);
};

}  // namespace Tessel
