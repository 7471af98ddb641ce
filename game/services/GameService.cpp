#include "game/services/GameService.h"

#include <chrono>
#include <exception>

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "game/services/VeltoRemoteConfig.h"
#include "sdk/analytics/IAnalytics.h"
#include "sdk/core/Services.h"
#include "sdk/platform/IDependencyCheck.h"

namespace Tessel {

using Engine::Log;

int GameService::DayOfYear(int64_t localSeconds) {
  using namespace std::chrono;
  const sys_days day = floor<days>(sys_seconds(seconds(localSeconds)));
  const year_month_day date(day);
  return static_cast<int>((day - sys_days(date.year() / January / 1)).count()) + 1;
}

void GameService::Start() {
  if (IsDestroy()) return;  // a duplicate on its way out starts nothing
  Sdk::Services::Dependencies().CheckAndFixDependencies(
      // Runs on a worker thread: it writes the one shared value and nothing else, not even the log.
      [ready = firebaseReady](Sdk::DependencyStatus status) {
        ready->store(status == Sdk::DependencyStatus::Available ? VerifyFirebase::Done
                                                                : VerifyFirebase::Error);
      });
  StartRoutine(WaitForDependencies());
}

Engine::Routine GameService::WaitForDependencies() {
  while (firebaseReady->load() == VerifyFirebase::Verifying) co_await Engine::NextFrame{};
  if (firebaseReady->load() == VerifyFirebase::Done)
    InitServices();
  else
    Log::Error("firebase Ready  Error");
}

void GameService::InitServices() {
  try {
    StartServices();
  } catch (const std::exception& error) {
    Log::Error(std::string("Init Firebase Error: ") + error.what());
    FirebaseInitialized = false;
  }
}

void GameService::StartServices() {
  FirebaseInitialized = true;
  VeltoRemoteConfig::RemoteConfigFirebaseInit();
  VeltoRemoteConfig::FetchData();
  Sdk::IAnalytics& analytics = Sdk::Services::Analytics();
  analytics.SetAnalyticsCollectionEnabled(true);
  const int64_t localNow = Engine::DeviceClock::Now() + Engine::DeviceClock::LocalOffset();
  analytics.SetUserProperty("last_login", std::to_string(DayOfYear(localNow)));
  analytics.SetUserProperty("app_version", appVersion);
  analytics.SetSessionTimeout(sessionTimeoutSeconds);
}

}  // namespace Tessel
