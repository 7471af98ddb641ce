#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/services/Analytics.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace Tessel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnalyticsTest : public ServicesTestWorld {
 protected:
  // One call of every operation that is guarded by the analytics-ready flag.
  static void LogEverything() {
    Analytics::LogTapToPlay();
    Analytics::LogEventByName("Monetize_no_reward");
    Analytics::LogEndGameWin(2);
    Analytics::LogEventWatchVideo("video_choose_item");
    Analytics::LogFirstLogJoystick();
    Analytics::SetUserProperty("mood", "happy");
  }
  int JoystickFlag() const { return prefs->GetInt("first_use_joystik", 0); }
};

TEST_F(AnalyticsTest, LevelWinEventsCarryAtLeastThreeDigits) {
  struct Case {
    int lvl;
    const char* name;
  } cases[] = {{7, "level_win_007"},   {2, "level_win_002"},     {0, "level_win_000"},  {42, "level_win_042"},
               {999, "level_win_999"}, {1234, "level_win_1234"}, {-5, "level_win_-005"}};
  StartServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lvl);
    analytics->events.clear();
    Analytics::LogEndGameWin(c.lvl);
    EXPECT_THAT(analytics->Names(), ElementsAre(c.name));
  }
}

TEST_F(AnalyticsTest, EventsAreDroppedUntilTheStartUpHasSeenTheServicesReady) {
  LogEverything();  // no service start-up object at all
  AddGameService();
  Step(5);
  LogEverything();  // the first frames, the dependency check still running
  dependencies->Answer(Sdk::DependencyStatus::Available);
  LogEverything();  // answered, but the main thread has not looked yet
  EXPECT_THAT(analytics->events, IsEmpty());
  EXPECT_EQ(analytics->userProperties.count("mood"), 0u);
  EXPECT_EQ(JoystickFlag(), 0) << "a dropped once-only event is still owed";

  world->Step(kFrame);
  LogEverything();
  EXPECT_THAT(analytics->Names(), ElementsAre("tap_to_play", "Monetize_no_reward", "level_win_002",
                                              "event_watch_video", "first_use_joystik"));
  EXPECT_EQ(analytics->userProperties.at("mood"), "happy");
}

TEST_F(AnalyticsTest, AFailedDependencyCheckKeepsAnalyticsOffForTheRun) {
  StartServices(Sdk::DependencyStatus::UnavailableUpdateRequired);
  Step(60);
  LogEverything();
  EXPECT_THAT(analytics->events, IsEmpty());
  EXPECT_FALSE(analytics->collection);
  EXPECT_EQ(JoystickFlag(), 0);
}

TEST_F(AnalyticsTest, TheFirstToolSoundIsReportedOncePerInstallation) {
  StartServices();
  Analytics::LogFirstLogJoystick();
  Analytics::LogFirstLogJoystick();
  EXPECT_THAT(analytics->Names(), ElementsAre("first_use_joystik"));
  EXPECT_EQ(JoystickFlag(), 1);

  Relaunch();
  StartServices();
  Analytics::LogFirstLogJoystick();
  EXPECT_THAT(analytics->events, IsEmpty()) << "the flag outlives the run";
}

TEST_F(AnalyticsTest, AnEarnedVideoIsReportedWithItsPlacement) {
  StartServices();
  Analytics::LogEventWatchVideo("video_choose_item");
  ASSERT_EQ(analytics->events.size(), 1u);
  const LoggedEvent& event = analytics->events[0];
  EXPECT_EQ(event.name, "event_watch_video");
  ASSERT_EQ(event.parameters.size(), 1u);
  EXPECT_EQ(event.parameters[0].name, "watch_video");
  EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "video_choose_item");
}

}  // namespace
}  // namespace Tessel::Testing
