#include "game/services/AnalyticsRevenueAds.h"

#include <vector>

#include "sdk/analytics/IAnalytics.h"
#include "sdk/attribution/IAttribution.h"
#include "sdk/core/Services.h"

namespace Tessel {

namespace {
constexpr const char* kCurrency = "USD";
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data) {
  SendAnalytics(data);
  SendAttribution(data);
}

void AnalyticsRevenueAds::SendAnalytics(const ImpressionData& data) {
  // Dashboards read these by position as well as by name: keep the order.
  const std::vector<Sdk::AnalyticsParameter> parameters{{"ad_platform", "applovin"},
                                                        {"ad_source", data.NetworkName},
                                                        {"ad_unit_name", data.AdUnitIdentifier},
                                                        {"currency", kCurrency},
                                                        {"value", data.Revenue},
                                                        {"placement", data.Placement},
                                                        {"country_code", data.CountryCode},
                                                        {"ad_format", data.AdFormat}};
  Sdk::Services::Analytics().LogEvent(eventName, parameters);
}

void AnalyticsRevenueAds::SendAttribution(const ImpressionData& data) {
  Sdk::AdRevenueRecord record;
  record.monetizationNetwork = data.NetworkName;
  record.mediationNetwork = Sdk::MediationNetwork::ApplovinMax;
  record.revenue = data.Revenue;
  record.currency = kCurrency;
  record.additionalParameters = {{"country", data.CountryCode},
                                 {"ad_unit", data.AdUnitIdentifier},
                                 {"ad_type", data.AdFormat},
                                 {"placement", data.Placement}};
  Sdk::Services::Attribution().LogAdRevenue(record);
}

}  // namespace Tessel
