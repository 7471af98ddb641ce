#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/attribution/LocalAttribution.h"
#include "tests/sdk/SdkTestWorld.h"

using namespace Sdk;

namespace {

class LocalAnalyticsTest : public SdkTesting::SdkWorld {
 protected:
  static std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> events;
    for (auto& entry : CallLog::Current().Entries("analytics"))
      if (entry["call"] == "LogEvent") events.push_back(entry);
    return events;
  }
};

TEST_F(LocalAnalyticsTest, EventsWhileCollectionIsOffGoNowhereAndParametersKeepTheirTypes) {
  LocalAnalytics analytics;
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("tap_to_play");
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("ad_impression_velto", {{"ad_platform", "applovin"},
                                             {"value", 0.0125},
                                             {"count", int64_t{3}},
                                             {"level", 7},
                                             {"placement", std::string("video_choose_item")}});
  analytics.LogEvent("event_watch_video", "watch_video", "video_choose_item");

  const auto events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "tap_to_play");
  EXPECT_FALSE(events[0]["delivered"].get<bool>());
  EXPECT_TRUE(events[1]["delivered"].get<bool>());

  const auto& params = events[1]["params"];
  ASSERT_EQ(params.size(), 5u);
  const char* order[] = {"ad_platform", "value", "count", "level", "placement"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(params[i]["name"], order[i]);
  EXPECT_TRUE(params[0]["value"].is_string());
  EXPECT_TRUE(params[1]["value"].is_number_float());
  EXPECT_DOUBLE_EQ(params[1]["value"].get<double>(), 0.0125);
  EXPECT_TRUE(params[2]["value"].is_number_integer());
  EXPECT_TRUE(params[3]["value"].is_number_integer());
  EXPECT_EQ(params[3]["value"].get<int64_t>(), 7);
  EXPECT_EQ(events[2]["params"][0]["value"], "video_choose_item");

  // The JSON lines on disk say the same.
  std::ifstream file(CallLog::File());
  std::string line;
  int delivered = 0, dropped = 0;
  while (std::getline(file, line)) {
    const auto entry = nlohmann::json::parse(line);
    if (entry["service"] != "analytics" || entry.value("call", "") != "LogEvent") continue;
    entry["delivered"].get<bool>() ? ++delivered : ++dropped;
  }
  EXPECT_EQ(delivered, 2);
  EXPECT_EQ(dropped, 1);
}

TEST_F(LocalAnalyticsTest, NamesAndValuesFollowTheServiceRules) {
  LocalAnalytics analytics;
  struct Case {
    std::string name;
    bool accepted;
  } names[] = {
      {"level_win_007", true},       {"level_win_1234", true},
      {"Monetize_no_reward", true},  {"", false},
      {"7_levels", false},           {"has space", false},
      {"firebase_thing", false},     {"session_start", false},
      {std::string(41, 'a'), false}, {std::string(40, 'a'), true},
  };
  for (const auto& c : names) {
    logLines.clear();
    analytics.LogEvent(c.name);
    EXPECT_EQ(Events().back()["accepted"].get<bool>(), c.accepted) << c.name;
    EXPECT_EQ(LogHas("refused"), !c.accepted) << c.name;
  }

  std::vector<AnalyticsParameter> many;
  for (int i = 0; i < 30; ++i) many.emplace_back("p" + std::to_string(i), i);
  many.emplace(many.begin(), "long_text", std::string(150, 'z'));
  many.emplace(many.begin(), "bad name", "x");
  analytics.LogEvent("many_params", many);
  const auto params = Events().back()["params"];
  ASSERT_EQ(params.size(), 25u);
  EXPECT_EQ(params[0]["name"], "long_text");
  EXPECT_EQ(params[0]["value"].get<std::string>().size(), 100u);

  analytics.SetUserProperty("app_version", "20003");
  analytics.SetUserProperty("last_login", "366");
  analytics.SetUserProperty("a_rather_long_property_name", "x");
  analytics.SetUserProperty("note", std::string(50, 'n'));
  EXPECT_EQ(analytics.UserProperties().at("app_version"), "20003");
  EXPECT_EQ(analytics.UserProperties().at("last_login"), "366");
  EXPECT_FALSE(analytics.UserProperties().contains("a_rather_long_property_name"));
  EXPECT_EQ(analytics.UserProperties().at("note").size(), 36u);
  analytics.SetUserProperty("note", "");
  EXPECT_FALSE(analytics.UserProperties().contains("note"));
}

TEST_F(LocalAnalyticsTest, ASessionEndsAfterItsTimeoutOfInactivity) {
  LocalAnalytics analytics;
  EXPECT_EQ(analytics.SessionTimeout(), 1800);
  analytics.SetSessionTimeout(60);
  analytics.LogEvent("first");
  Engine::DeviceClock::Shift(59);
  analytics.LogEvent("same_session");
  Engine::DeviceClock::Shift(61);
  analytics.LogEvent("new_session");
  EXPECT_EQ(analytics.Sessions(), 2);
  std::vector<std::string> seen;
  for (auto& entry : CallLog::Current().Entries("analytics"))
    if (entry.contains("call") && entry["call"] != "SetSessionTimeout") seen.push_back(entry["name"]);
  EXPECT_EQ(seen, (std::vector<std::string>{"session_start", "first", "same_session", "session_start",
                                            "new_session"}));
}

TEST_F(LocalAnalyticsTest, AttributionKeepsItsIdentifierAndChecksRevenueRecords) {
  std::string id;
  {
    LocalAttribution attribution;
    id = attribution.DeviceId();
    EXPECT_TRUE(LocalAttribution::IsDeviceIdForm(id)) << id;
    EXPECT_EQ(attribution.DeviceId(), id);
  }
  Relaunch();
  LocalAttribution attribution;
  EXPECT_EQ(attribution.DeviceId(), id) << "the same installation";

  attribution.LogEvent("event_interstitial_ad_clicked",
                       {{"interstitial_ad_clicked", "interstitial_ad_clicked"}});
  struct Case {
    AdRevenueRecord record;
    bool accepted;
  } cases[] = {
      {{"AppLovin", MediationNetwork::ApplovinMax, 0.025, "USD", {{"ad_type", "video_reward"}}}, true},
      {{"AppLovin", MediationNetwork::ApplovinMax, -1, "USD", {}}, false},
      {{"AppLovin", MediationNetwork::ApplovinMax, 0.1, "usd", {}}, false},
      {{"", MediationNetwork::ApplovinMax, 0.1, "USD", {}}, false},
  };
  for (const auto& c : cases) attribution.LogAdRevenue(c.record);
  std::vector<bool> accepted;
  nlohmann::json first;
  for (auto& entry : CallLog::Current().Entries("attribution")) {
    if (entry["call"] != "LogAdRevenue") continue;
    if (first.is_null()) first = entry;
    accepted.push_back(entry["accepted"].get<bool>());
  }
  EXPECT_EQ(accepted, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(first["mediation_network"], "applovin_max");
  EXPECT_DOUBLE_EQ(first["revenue"].get<double>(), 0.025);
  EXPECT_EQ(first["parameters"]["ad_type"], "video_reward");

  // A damaged identifier file is replaced, with a line saying so.
  std::ofstream(dir / "sdk" / "attribution_id", std::ios::trunc) << "garbage\n";
  Relaunch();
  LocalAttribution fresh;
  const std::string renewed = fresh.DeviceId();
  EXPECT_TRUE(LocalAttribution::IsDeviceIdForm(renewed));
  EXPECT_TRUE(LogHas("does not hold an identifier"));
}

}  // namespace
