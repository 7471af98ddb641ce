#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/services/AnalyticsRevenueAds.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace Tessel::Testing {
namespace {

class AnalyticsRevenueAdsTest : public ServicesTestWorld {};

using Text = std::string;

TEST_F(AnalyticsRevenueAdsTest, EveryImpressionGivesOneEventAndOneAttributionRecord) {
  struct Case {
    const char* kind;
    ImpressionData data;
  } cases[] = {
      {"rewarded video", {"VN", "AppLovin", "fedcba9876543210", "video_choose_item", 0.0125, "video_reward"}},
      {"interstitial",
       {"US", "Google AdMob", "0123456789abcdef", "inter_done_action", 0.004, "interstitial"}},
      {"banner", {"DE", "Meta", "00112233aabbccdd", "", 0.0001, "banner"}},
      // The mediation controller reports the medium rectangle under the interstitial's format.
      {"medium rectangle", {"JP", "Unity Ads", "00112233aabbccdd", "", 0.002, "interstitial"}},
  };
  // Revenue does not wait for the analytics-ready flag.
  AddGameService();
  ASSERT_FALSE(service->FirebaseInitialized);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    analytics->events.clear();
    attribution->records.clear();
    const ImpressionData& d = c.data;
    AnalyticsRevenueAds::SendEvent(d);

    ASSERT_EQ(analytics->events.size(), 1u);
    const LoggedEvent& event = analytics->events[0];
    EXPECT_EQ(event.name, "ad_impression_velto");
    const std::vector<std::pair<std::string, Sdk::AnalyticsParameter::Value>> expected{
        {"ad_platform", Text("applovin")}, {"ad_source", d.NetworkName}, {"ad_unit_name", d.AdUnitIdentifier},
        {"currency", Text("USD")},         {"value", d.Revenue},         {"placement", d.Placement},
        {"country_code", d.CountryCode},   {"ad_format", d.AdFormat}};
    ASSERT_EQ(event.parameters.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].first);
      EXPECT_EQ(event.parameters[i].name, expected[i].first);
      EXPECT_EQ(event.parameters[i].value, expected[i].second) << "typed as given: the revenue is a double";
    }

    ASSERT_EQ(attribution->records.size(), 1u);
    const Sdk::AdRevenueRecord& record = attribution->records[0];
    EXPECT_EQ(record.monetizationNetwork, d.NetworkName);
    EXPECT_EQ(record.mediationNetwork, Sdk::MediationNetwork::ApplovinMax);
    EXPECT_EQ(record.revenue, d.Revenue);
    EXPECT_EQ(record.currency, "USD");
    const std::map<std::string, std::string> parameters{{"country", d.CountryCode},
                                                        {"ad_unit", d.AdUnitIdentifier},
                                                        {"ad_type", d.AdFormat},
                                                        {"placement", d.Placement}};
    EXPECT_EQ(record.additionalParameters, parameters);
  }
}

}  // namespace
}  // namespace Tessel::Testing
