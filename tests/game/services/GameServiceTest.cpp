#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/data/Helper.h"
#include "game/services/Analytics.h"
#include "game/services/GameService.h"
#include "game/services/VeltoRemoteConfig.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace Tessel::Testing {
namespace {

using ::testing::IsEmpty;

class GameServiceTest : public ServicesTestWorld {};

TEST_F(GameServiceTest, AnAvailablePlatformStartsAnalyticsAndRemoteConfiguration) {
  AddGameService();
  EXPECT_EQ(dependencies->checks, 1);
  Step(30);
  EXPECT_EQ(service->FirebaseReady(), VerifyFirebase::Verifying);
  EXPECT_FALSE(service->FirebaseInitialized);

  dependencies->Answer(Sdk::DependencyStatus::Available);
  EXPECT_EQ(service->FirebaseReady(), VerifyFirebase::Done);
  EXPECT_FALSE(service->FirebaseInitialized) << "only the main thread's routine starts the services";
  world->Step(kFrame);
  EXPECT_TRUE(service->FirebaseInitialized);
  EXPECT_TRUE(VeltoRemoteConfig::IsInit());
  EXPECT_EQ(remote->fetchCalls, 1);
  EXPECT_TRUE(analytics->collection);
  EXPECT_EQ(analytics->sessionTimeout, 30 * 60);
  EXPECT_EQ(analytics->userProperties.at("app_version"), "20003");
  EXPECT_EQ(analytics->userProperties.count("last_login"), 1u);

  Step(120);
  EXPECT_EQ(dependencies->checks, 1) << "no second check in the run";
}

TEST_F(GameServiceTest, AFailedCheckIsLoggedAndStartsNothing) {
  Engine::Log::SetEnabled(true);
  StartServices(Sdk::DependencyStatus::UnavailableDisabled);
  Step(60);
  EXPECT_EQ(service->FirebaseReady(), VerifyFirebase::Error);
  EXPECT_FALSE(service->FirebaseInitialized);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "firebase Ready  Error"));
  EXPECT_FALSE(VeltoRemoteConfig::IsInit());
  EXPECT_THAT(analytics->userProperties, IsEmpty());
  EXPECT_FALSE(analytics->collection);
}

TEST_F(GameServiceTest, AnErrorWhileStartingTurnsAnalyticsOffButKeepsRemoteConfiguration) {
  Engine::Log::SetEnabled(true);
  analytics->failOnUserProperty = true;
  remote->values = {{"config_level_start_show_inter_ads", "5"}};
  StartServices();
  EXPECT_FALSE(service->FirebaseInitialized);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Init Firebase Error: user properties unavailable"));
  Analytics::LogTapToPlay();
  EXPECT_THAT(analytics->events, IsEmpty());
  EXPECT_EQ(VeltoRemoteConfig::GetIntConfig("config_level_start_show_inter_ads", 3), 5)
      << "the remote-configuration steps already started go on";
}

TEST_F(GameServiceTest, ADuplicateStartsNoSecondCheck) {
  AddGameService();
  Engine::GameObject::Create("GameService copy").AddComponent<GameService>();
  Step(2);
  EXPECT_EQ(dependencies->checks, 1);
}

struct LoginCase {
  const char* date;  // local date and time
  int64_t localOffset;
  const char* lastLogin;
};

class LastLoginTest : public ServicesTestWorld, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LastLoginTest, LastLoginIsTheDayOfTheYearOfTheLocalDate) {
  const LoginCase& c = GetParam();
  const std::optional<int64_t> local = Utilities::Helper::ParseDateTime(c.date);
  ASSERT_TRUE(local.has_value());
  Engine::DeviceClock::SetLocalOffset(c.localOffset);
  Engine::DeviceClock::SetFixed(*local - c.localOffset);
  StartServices();
  EXPECT_EQ(analytics->userProperties.at("last_login"), c.lastLogin);
}

INSTANTIATE_TEST_SUITE_P(Dates, LastLoginTest,
                         ::testing::Values(LoginCase{"2024-12-31T23:59:00", 0, "366"},
                                           LoginCase{"2023-12-31T12:00:00", 0, "365"},
                                           LoginCase{"2024-02-29T08:00:00", 0, "60"},
                                           LoginCase{"2023-03-01T08:00:00", 0, "60"},
                                           LoginCase{"2025-01-01T00:00:00", 0, "1"},
                                           // Local midnight has passed while UTC is still in the old year.
                                           LoginCase{"2025-01-01T00:30:00", 3600, "1"},
                                           LoginCase{"2024-12-31T22:00:00", -7 * 3600, "366"}));

}  // namespace
}  // namespace Tessel::Testing
