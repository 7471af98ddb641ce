#include "sdk/platform/LocalDependencyCheck.h"

#include <algorithm>
#include <thread>

#include "engine/platform/Settings.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

namespace {

DependencyStatus ConfiguredStatus() {
  const std::string name = Engine::Settings::GetString("dependencies", "available");
  if (auto status = DependencyStatusFromName(name)) return *status;
  SdkLog::Warning("dependencies setting '" + name + "' is not a dependency status; they are available");
  return DependencyStatus::Available;
}

}  // namespace

LocalDependencyCheck::LocalDependencyCheck() : StandIn("platform") {}

std::shared_ptr<DependencyTask> LocalDependencyCheck::CheckAndFixDependencies(
    std::function<void(DependencyStatus)> onCompleted) {
  RecordCall("CheckAndFixDependencies");
  const DependencyStatus status = ConfiguredStatus();
  const double latency = Engine::Settings::GetNumber("dependencies_latency", 0.05, 0, 3600);
  auto task = std::make_shared<DependencyTask>();
  Later(Requester::Unowned(), latency, [this, task, status, onCompleted = std::move(onCompleted)] {
    std::thread answer([&] {
      task->Complete(status);
      if (onCompleted) onCompleted(status);
    });
    answer.join();
    RecordCallback("OnDependenciesChecked", {{"status", DependencyStatusName(status)}});
  });
  return task;
}

}  // namespace Sdk
