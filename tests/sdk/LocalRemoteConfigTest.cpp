#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Reachability.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigCache.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/sdk/SdkTestWorld.h"

using namespace Sdk;

namespace {

constexpr double kThreeHours = 3 * 3600;
const char* kDocument =
    R"({"config_time_show_inter": 20, "config_level_start_show_inter_ads": 5,
        "config_check_internet": false, "greeting": "hi", "ratio": 0.25})";

class LocalRemoteConfigTest : public SdkTesting::SdkWorld {
 protected:
  void SetUp() override {
    SdkWorld::SetUp();
    Engine::Settings::Set(PublisherSettings::kRemoteConfigUrl, server.Url());
    server.Serve(kDocument);
  }

  TaskOutcome Fetch(IRemoteConfig& config, double expiration = kThreeHours) {
    std::optional<TaskOutcome> outcome;
    config.Fetch(Requester::Unowned(), expiration, [&](TaskOutcome o) { outcome = o; });
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_TRUE(WaitFor([&] { return outcome.has_value(); }));
    return outcome.value_or(TaskOutcome::Canceled);
  }

  bool Activate(IRemoteConfig& config) {
    std::optional<bool> activated;
    config.Activate(Requester::Unowned(), [&](bool a) { activated = a; });
    EXPECT_TRUE(RunUntil([&] { return activated.has_value(); }));
    return activated.value_or(false);
  }

  SdkTesting::LocalHttpServer server;
};

TEST_F(LocalRemoteConfigTest, FetchedValuesApplyOnlyOnceActivated) {
  LocalRemoteConfig config;
  bool defaultsSet = false;
  config.SetDefaults(Requester::Unowned(), {{"only_default", "d"}}, [&] { defaultsSet = true; });
  ASSERT_TRUE(RunUntil([&] { return defaultsSet; }));
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::NoFetchYet);

  EXPECT_EQ(Fetch(config), TaskOutcome::Completed);
  EXPECT_EQ(server.Hits(), 1);
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(config.Info().fetchTime, Engine::DeviceClock::Now());
  EXPECT_EQ(config.GetValue("config_time_show_inter").Source(), ValueSource::Static) << "not active yet";
  EXPECT_EQ(config.ActiveKeys(), std::vector<std::string>{"only_default"});

  EXPECT_TRUE(Activate(config));
  EXPECT_EQ(config.ActiveKeys(),
            (std::vector<std::string>{"config_check_internet", "config_level_start_show_inter_ads",
                                      "config_time_show_inter", "greeting", "only_default", "ratio"}));
  const ConfigValue cooldown = config.GetValue("config_time_show_inter");
  EXPECT_EQ(cooldown.Source(), ValueSource::Remote);
  EXPECT_EQ(cooldown.StringValue(), "20");
  EXPECT_EQ(config.GetValue("config_level_start_show_inter_ads").LongValue(), 5);
  EXPECT_FALSE(config.GetValue("config_check_internet").BooleanValue());
  EXPECT_EQ(config.GetValue("config_check_internet").StringValue(), "false");
  EXPECT_DOUBLE_EQ(config.GetValue("ratio").DoubleValue(), 0.25);
  EXPECT_EQ(config.GetValue("ratio").LongValue(), 0) << "not a whole number";
  EXPECT_EQ(config.GetValue("greeting").DoubleValue(), 0) << "not a number";
  EXPECT_EQ(config.GetValue("only_default").Source(), ValueSource::Default);
  EXPECT_EQ(config.GetValue("missing").Source(), ValueSource::Static);
  EXPECT_EQ(config.GetValue("missing").StringValue(), "");
  EXPECT_FALSE(Activate(config)) << "nothing new to activate";
}

TEST_F(LocalRemoteConfigTest, TheThreeHourCacheOutlivesARelaunchAndThenExpires) {
  {
    LocalRemoteConfig config;
    ASSERT_EQ(Fetch(config), TaskOutcome::Completed);
    ASSERT_TRUE(Activate(config));
  }
  server.Serve(R"({"config_time_show_inter": 30})");
  Relaunch();
  LocalRemoteConfig config;
  EXPECT_EQ(config.GetValue("config_time_show_inter").StringValue(), "20") << "active from the earlier run";

  Engine::DeviceClock::Shift(2 * 3600);
  EXPECT_EQ(Fetch(config), TaskOutcome::Completed);
  EXPECT_EQ(server.Hits(), 1) << "answered from the cache";
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(config.Info().fetchTime, kStartClock) << "the cached fetch's time";
  EXPECT_FALSE(Activate(config));

  Engine::DeviceClock::Shift(3600 + 1);
  EXPECT_EQ(Fetch(config), TaskOutcome::Completed);
  EXPECT_EQ(server.Hits(), 2) << "the cache expired";
  EXPECT_TRUE(Activate(config));
  EXPECT_EQ(config.GetValue("config_time_show_inter").StringValue(), "30");
  EXPECT_EQ(config.ActiveKeys(), std::vector<std::string>{"config_time_show_inter"});

  Relaunch();
  LocalRemoteConfig again;
  EXPECT_EQ(again.GetValue("config_time_show_inter").StringValue(), "30");
}

TEST_F(LocalRemoteConfigTest, BadDocumentsKeepTheValuesAndSaySo) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    const char* logged;
  } cases[] = {
      {"not JSON", "{\"config_time_show_inter\": 20", 200, "is not valid JSON"},
      {"an array", "[1, 2, 3]", 200, "is not a JSON object"},
      {"a null value", R"({"config_time_show_inter": null})", 200, "not text, a number or true/false"},
      {"a list value", R"({"config_time_show_inter": [20]})", 200, "not text, a number or true/false"},
      {"an object value", R"({"config_time_show_inter": {"v": 20}})", 200,
       "not text, a number or true/false"},
      {"deep nesting", std::string(200000, '[') + std::string(200000, ']'), 200,
       "is nested deeper than 64 levels"},
      {"over 1 MiB", R"({"pad": ")" + std::string(LocalRemoteConfig::kMaxDocumentBytes, 'x') + "\"}", 200,
       "larger than 1 MiB"},
      {"a server error", kDocument, 500, "answered HTTP 500"},
  };
  for (const bool hadValues : {false, true}) {
    Engine::DeviceClock::SetFixed(kStartClock);
    std::filesystem::remove(RemoteConfigCache::File());
    LocalRemoteConfig config;
    if (hadValues) {
      server.Serve(R"({"config_time_show_inter": 12})");
      ASSERT_EQ(Fetch(config), TaskOutcome::Completed);
      ASSERT_TRUE(Activate(config));
    }
    const std::string expected = hadValues ? "12" : "";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (hadValues ? " after a good fetch" : " on a first run"));
      Engine::DeviceClock::Shift(static_cast<int64_t>(kThreeHours) + 1);  // past the cache
      server.Serve(c.body, c.status);
      logLines.clear();
      EXPECT_EQ(Fetch(config), TaskOutcome::Faulted);
      EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
      EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
      EXPECT_TRUE(LogHas(c.logged)) << (logLines.empty() ? "no line" : logLines.back());
      EXPECT_FALSE(Activate(config));
      EXPECT_EQ(config.GetValue("config_time_show_inter").StringValue(), expected);
    }
  }
}

TEST_F(LocalRemoteConfigTest, NoAddressOrNoNetworkAnswersTheDefaults) {
  struct Case {
    const char* name;
    bool url;
    bool network;
  } cases[] = {{"no address", false, true}, {"no network", true, false}, {"neither", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Settings::Set(PublisherSettings::kRemoteConfigUrl, c.url ? server.Url() : "");
    Engine::Reachability::SetReachable(c.network);
    LocalRemoteConfig config;
    bool defaultsSet = false;
    config.SetDefaults(Requester::Unowned(), {}, [&] { defaultsSet = true; });
    EXPECT_EQ(Fetch(config), TaskOutcome::Faulted);
    EXPECT_TRUE(defaultsSet);
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_FALSE(Activate(config));
    EXPECT_TRUE(config.ActiveKeys().empty());
    EXPECT_EQ(server.Hits(), 0);
  }
}

TEST_F(LocalRemoteConfigTest, AThrottledServerHoldsOffFetchesUntilItsTime) {
  LocalRemoteConfig config;
  server.Serve("", 429, "120");
  EXPECT_EQ(Fetch(config), TaskOutcome::Faulted);
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(config.Info().throttledEndTime, Engine::DeviceClock::Now() + 120);

  server.Serve(kDocument);
  Relaunch();  // the throttle is kept with the cache
  LocalRemoteConfig relaunched;
  EXPECT_EQ(Fetch(relaunched), TaskOutcome::Faulted);
  EXPECT_EQ(relaunched.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(server.Hits(), 1);

  Engine::DeviceClock::Shift(121);
  EXPECT_EQ(Fetch(relaunched), TaskOutcome::Completed);
  EXPECT_EQ(server.Hits(), 2);
}

// A wait past a day (or one as large as the clock) once overflowed the throttle's end.
TEST_F(LocalRemoteConfigTest, ARetryAfterItCannotUseThrottlesForTheDefaultHour) {
  struct Case {
    const char* header;
    int64_t seconds;
  } cases[] = {{"120", 120},
               {"86400", 86400},
               {"86401", LocalRemoteConfig::kDefaultThrottleSeconds},
               {"9223372036854775807", LocalRemoteConfig::kDefaultThrottleSeconds},
               {"99999999999999999999", LocalRemoteConfig::kDefaultThrottleSeconds},
               {"-5", LocalRemoteConfig::kDefaultThrottleSeconds},
               {"0", LocalRemoteConfig::kDefaultThrottleSeconds},
               {"Wed, 21 Oct 2015 07:28:00 GMT", LocalRemoteConfig::kDefaultThrottleSeconds},
               {"", LocalRemoteConfig::kDefaultThrottleSeconds}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Retry-After: ") + c.header);
    std::filesystem::remove(RemoteConfigCache::File());
    LocalRemoteConfig config;
    server.Serve("", 429, c.header);
    EXPECT_EQ(Fetch(config), TaskOutcome::Faulted);
    EXPECT_EQ(config.Info().throttledEndTime, Engine::DeviceClock::Now() + c.seconds);
  }
}

TEST_F(LocalRemoteConfigTest, FetchesUnderWayShareOneRequestAndSkipGoneRequesters) {
  LocalRemoteConfig config;
  Engine::GameObject& gone = Engine::GameObject::Create("gone");
  int goneAnswers = 0, keptAnswers = 0;
  config.Fetch(gone, kThreeHours, [&](TaskOutcome) { ++goneAnswers; });
  config.Fetch(Requester::Unowned(), kThreeHours, [&](TaskOutcome) { ++keptAnswers; });
  world->Destroy(&gone);
  ASSERT_TRUE(WaitFor([&] { return keptAnswers > 0; }));
  Run(0.5);
  EXPECT_EQ(keptAnswers, 1);
  EXPECT_EQ(goneAnswers, 0);
  EXPECT_EQ(server.Hits(), 1);
  EXPECT_TRUE(Activate(config)) << "the fetch itself went through";
}

TEST_F(LocalRemoteConfigTest, ADamagedCacheIsReportedAndStartsEmpty) {
  std::filesystem::create_directories(RemoteConfigCache::File().parent_path());
  for (const char* damage : {"\x01\x02 not json", R"({"version": 1, "fetched": 5})", "[]"}) {
    SCOPED_TRACE(damage);
    std::ofstream(RemoteConfigCache::File(), std::ios::trunc) << damage;
    logLines.clear();
    LocalRemoteConfig config;
    EXPECT_TRUE(LogHas("cannot be read"));
    EXPECT_TRUE(config.ActiveKeys().empty());
  }
  LocalRemoteConfig config;
  EXPECT_EQ(Fetch(config), TaskOutcome::Completed) << "a fetch replaces the damaged file";
  EXPECT_TRUE(Activate(config));
  Relaunch();
  logLines.clear();
  LocalRemoteConfig relaunched;
  EXPECT_FALSE(LogHas("cannot be read"));
  EXPECT_EQ(relaunched.GetValue("greeting").StringValue(), "hi");
}

}  // namespace
