#include "sdk/platform/LocalDependencyCheck.h"

#include <algorithm>
#include <chrono>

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

LocalDependencyCheck::~LocalDependencyCheck() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (auto& worker : workers) worker.join();
}

std::shared_ptr<DependencyTask> LocalDependencyCheck::CheckAndFixDependencies(
    std::function<void(DependencyStatus)> onCompleted) {
  RecordCall("CheckAndFixDependencies");
  // Settings are read here, on the main thread; the worker only waits and answers.
  const DependencyStatus status = ConfiguredStatus();
  const auto latency = std::chrono::milliseconds(
      static_cast<int64_t>(std::max(0.0, Engine::Settings::GetNumber("dependencies_latency_ms", 20))));
  auto task = std::make_shared<DependencyTask>();
  workers.emplace_back([this, task, status, latency, onCompleted = std::move(onCompleted)] {
    {
      std::unique_lock lock(mutex);
      if (wake.wait_for(lock, latency, [this] { return stopping; })) return;
    }
    task->Complete(status);
    if (onCompleted) onCompleted(status);
  });
  RecordWhenDone(task);
  return task;
}

// Looks once per frame, on the main thread, so the call log stays single-threaded.
void LocalDependencyCheck::RecordWhenDone(std::shared_ptr<DependencyTask> task) {
  Later(Requester::Unowned(), 0, [this, task] {
    if (!task->IsCompleted()) return RecordWhenDone(task);
    RecordCallback("OnDependenciesChecked", {{"status", DependencyStatusName(task->Result())}});
  });
}

}  // namespace Sdk
