#include "sdk/platform/LocalDependencyCheck.h"

#include "engine/platform/AnswerQueue.h"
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

LocalDependencyCheck::~LocalDependencyCheck() = default;  // joins the checks before the token dies

std::shared_ptr<DependencyTask> LocalDependencyCheck::CheckAndFixDependencies(
    std::function<void(DependencyStatus)> onCompleted) {
  RecordCall("CheckAndFixDependencies");
  const DependencyStatus status = ConfiguredStatus();
  Engine::AnswerQueue::Ask ask;
  ask.what = "platform CheckAndFixDependencies";
  ask.owner = Token();
  ask.leastSeconds = Engine::Settings::GetNumber("dependencies_latency", 0, 0, 3600);
  auto slot = Engine::AnswerQueue::Current().Open(std::move(ask));
  auto task = std::make_shared<DependencyTask>();
  checks.emplace_back([this, slot, task, status, onCompleted = std::move(onCompleted)] {
    slot->Answer([this, task, status, onCompleted] {
      // The completion runs off the main thread, as the platform's does, within the frame the
      // answer is due.
      std::thread answer([&] {
        task->Complete(status);
        if (onCompleted) onCompleted(status);
      });
      answer.join();
      RecordCallback("OnDependenciesChecked", {{"status", DependencyStatusName(status)}});
    });
  });
  return task;
}

}  // namespace Sdk
