#include <gtest/gtest.h>

#include <string>

#include "game/core/GameManager.h"
#include "game/services/VeltoRemoteConfig.h"
#include "tests/game/data/DataTestWorld.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace Tessel::Testing {
namespace {

class VeltoRemoteConfigTest : public ServicesTestWorld {
 protected:
  // The values of every key the game reads, all different from the call-site defaults.
  void SetRemoteValues() {
    remote->values = {{"config_time_show_inter", "20"},
                      {"config_level_start_show_inter_ads", "7"},
                      {"config_check_internet", "false"},
                      {"greeting", "hello"}};
  }
  struct Answers {
    float timeShowInter;
    int levelStart;
    bool checkInternet;
    std::string greeting;
  };
  static Answers Lookups() {
    return {VeltoRemoteConfig::GetFloatConfig("config_time_show_inter", 15),
            VeltoRemoteConfig::GetIntConfig("config_level_start_show_inter_ads", 3),
            VeltoRemoteConfig::GetBoolConfig("config_check_internet", true),
            VeltoRemoteConfig::GetStringConfig("greeting", "hi")};
  }
  static void ExpectDefaults(const Answers& answers) {
    EXPECT_EQ(answers.timeShowInter, 15);
    EXPECT_EQ(answers.levelStart, 3);
    EXPECT_TRUE(answers.checkInternet);
    EXPECT_EQ(answers.greeting, "hi");
  }
};

TEST_F(VeltoRemoteConfigTest, LookupsAnswerTheCallersDefaultUntilTheDefaultsStepHasCompleted) {
  SetRemoteValues();
  ExpectDefaults(Lookups());

  AddGameService();
  Step(10);
  SCOPED_TRACE("the dependency check has not answered");
  ExpectDefaults(Lookups());

  dependencies->Answer(Sdk::DependencyStatus::Available);
  world->Step(kFrame);  // the routine sees Done and asks for the defaults step
  EXPECT_TRUE(VeltoRemoteConfig::IsInit());
  EXPECT_FALSE(VeltoRemoteConfig::InitSuccess());
  ExpectDefaults(Lookups());

  Step(2);
  ASSERT_TRUE(VeltoRemoteConfig::InitSuccess());
  const Answers answers = Lookups();
  EXPECT_EQ(answers.timeShowInter, 20);
  EXPECT_EQ(answers.levelStart, 7);
  EXPECT_FALSE(answers.checkInternet);
  EXPECT_EQ(answers.greeting, "hello");
  EXPECT_EQ(remote->fetchCalls, 1);
  EXPECT_EQ(remote->lastCacheExpiration, 3 * 60 * 60);
}

TEST_F(VeltoRemoteConfigTest, AFailedDependencyCheckLeavesTheDefaultsForTheWholeRun) {
  SetRemoteValues();
  StartServices(Sdk::DependencyStatus::UnavailableMissing);
  Step(120);
  ExpectDefaults(Lookups());
  EXPECT_EQ(remote->setDefaultsCalls, 0);
  EXPECT_EQ(remote->fetchCalls, 0);
}

TEST_F(VeltoRemoteConfigTest, UnusableValuesGiveTheDefault) {
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
  } cases[] = {
      {"42", 42, 42},    {"-3", -3, -3},   {"2.5", -1, 2.5f}, {"abc", -1, -1},
      {"12abc", -1, -1}, {"", -1, -1},     {" 8", -1, -1},    {"99999999999", -1, 99999999999.f},
      {"inf", -1, -1},   {"-inf", -1, -1}, {"nan", -1, -1},   {"1e39", -1, -1},
  };
  StartServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("remote text \"") + c.text + "\"");
    remote->values = {{"key", c.text}};
    EXPECT_EQ(VeltoRemoteConfig::GetIntConfig("key", -1), c.asInt);
    EXPECT_FLOAT_EQ(VeltoRemoteConfig::GetFloatConfig("key", -1), c.asFloat);
    EXPECT_EQ(VeltoRemoteConfig::GetStringConfig("key", "default"), c.text);
  }
  remote->values.clear();
  EXPECT_EQ(VeltoRemoteConfig::GetIntConfig("key", -1), -1) << "a key that is not active";
  EXPECT_EQ(VeltoRemoteConfig::GetStringConfig("key", "default"), "default");
  EXPECT_TRUE(VeltoRemoteConfig::GetBoolConfig("key", true));
}

TEST_F(VeltoRemoteConfigTest, TheInitialisationRunsOncePerRunAndAgainAfterARelaunch) {
  StartServices();
  VeltoRemoteConfig::RemoteConfigFirebaseInit();
  Step(2);
  EXPECT_EQ(remote->setDefaultsCalls, 1);

  Relaunch();
  EXPECT_FALSE(VeltoRemoteConfig::InitSuccess()) << "a new run starts on defaults";
  StartServices();
  EXPECT_EQ(remote->setDefaultsCalls, 1) << "the relaunched run's own service";
  EXPECT_TRUE(VeltoRemoteConfig::InitSuccess());
}

TEST_F(VeltoRemoteConfigTest, TheFetchEndsWithOneLineByOutcomeAndActivatesOnlyASuccess) {
  using Sdk::FetchFailureReason;
  using Sdk::LastFetchStatus;
  using Sdk::TaskOutcome;
  struct Case {
    TaskOutcome outcome;
    Sdk::ConfigInfo info;
    const char* outcomeLine;
    const char* statusLine;
    int activations;
  } cases[] = {
      {TaskOutcome::Completed,
       {LastFetchStatus::Success, FetchFailureReason::None, 1700000000, 0},
       "Fetch completed successfully!",
       "Remote data loaded and ready (last fetch time 1700000000).",
       1},
      {TaskOutcome::Faulted,
       {LastFetchStatus::Failure, FetchFailureReason::Throttled, 0, 1700003600},
       "Fetch encountered an error.",
       "Fetch throttled until 1700003600",
       0},
      {TaskOutcome::Faulted,
       {LastFetchStatus::Failure, FetchFailureReason::Error, 0, 0},
       "Fetch encountered an error.",
       "Fetch failed for unknown reason",
       0},
      {TaskOutcome::Canceled,
       {LastFetchStatus::Pending, FetchFailureReason::None, 0, 0},
       "Fetch canceled.",
       "Latest Fetch call still pending.",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statusLine);
    Relaunch();
    Engine::Log::SetEnabled(true);
    remote->fetchOutcome = c.outcome;
    remote->info = c.info;
    StartServices();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "Fetching data..."));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, c.outcomeLine));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, c.statusLine));
    EXPECT_EQ(remote->activateCalls, c.activations);
    EXPECT_EQ(remote->fetchCalls, 1) << "no retry";
  }
}

TEST_F(VeltoRemoteConfigTest, TheInterstitialCooldownIsReadAtEveryReset) {
  GameManager& gameManager = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
  gameManager.ResetTimeOpenAds();
  EXPECT_EQ(gameManager.timeOpenAds, 15) << "before start-up";

  remote->values = {{"config_time_show_inter", "40"}};
  StartServices();
  gameManager.ResetTimeOpenAds();
  EXPECT_EQ(gameManager.timeOpenAds, 40);
  remote->values = {{"config_time_show_inter", "8.5"}};
  gameManager.ResetTimeOpenAds();
  EXPECT_EQ(gameManager.timeOpenAds, 8.5f) << "a value activated mid-run applies from its next read";
}

// A cooldown of -inf or -1e30 seconds once showed an interstitial at every chance.
TEST_F(VeltoRemoteConfigTest, ACooldownOutsideZeroToAnHourIsRefusedAloud) {
  GameManager& gameManager = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
  StartServices();
  struct Case {
    const char* text;
    float cooldown;
  } cases[] = {{"-1e30", 15}, {"-inf", 15}, {"-0.5", 15},   {"1e30", 15},   {"inf", 15},
               {"nan", 15},   {"0", 0},     {"3600", 3600}, {"42.5", 42.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    remote->values = {{"config_time_show_inter", c.text}};
    LogCapture log;
    gameManager.ResetTimeOpenAds();
    EXPECT_EQ(gameManager.timeOpenAds, c.cooldown);
    const bool refused = c.cooldown == 15;
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "'config_time_show_inter' is "), refused);
  }
}

}  // namespace
}  // namespace Tessel::Testing
