#pragma once

#include <thread>
#include <vector>

#include "sdk/core/StandIn.h"
#include "sdk/platform/IDependencyCheck.h"

namespace Sdk {

// The local stand-in for the platform's dependency check. It answers the status named by the
// setting "dependencies" (a DependencyStatusName; default "available") from a thread of its own,
// as the real check does; the answer reaches the game through the AnswerQueue, so a simulated
// run sees it at the frame its seed fixes, never sooner than "dependencies_latency" seconds of
// unscaled game time (default 0). A stand-in that ends first never answers. Calls go to the
// call log under "platform".
class LocalDependencyCheck : public IDependencyCheck, private StandIn {
 public:
  LocalDependencyCheck();
  ~LocalDependencyCheck();

  std::shared_ptr<DependencyTask> CheckAndFixDependencies(
      std::function<void(DependencyStatus)> onCompleted) override;

 private:
  std::vector<std::jthread> checks;
};

}  // namespace Sdk
