#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

namespace Tessel {

// Where the platform's check of the services' dependencies has got to.
enum class VerifyFirebase { Verifying = 0, Done = 1, Error = 2 };

// Starts analytics and remote configuration once per run, after the platform has confirmed
// their dependencies. Until then (and for the whole run when the check fails) analytics events
// are dropped and remote lookups answer their call-site defaults.
class GameService : public Singleton<GameService> {
 public:
  static constexpr const char* appVersion = "20003";
  static constexpr double sessionTimeoutSeconds = 30 * 60;

  VerifyFirebase FirebaseReady() const { return firebaseReady->load(); }

  // Day of the year, 1 to 366, of a local time in seconds since 1970-01-01T00:00:00 local.
  static int DayOfYear(int64_t localSeconds);

  bool FirebaseInitialized = false;  // analytics may be used

 protected:
  void Start() override;

 private:
  Engine::Routine WaitForDependencies();
  void InitServices();
  void StartServices();

  // Shared with the check's completion, which runs on a worker thread and may outlive us.
  std::shared_ptr<std::atomic<VerifyFirebase>> firebaseReady =
      std::make_shared<std::atomic<VerifyFirebase>>(VerifyFirebase::Verifying);
};

}  // namespace Tessel
