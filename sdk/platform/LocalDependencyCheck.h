#pragma once

#include "sdk/core/StandIn.h"
#include "sdk/platform/IDependencyCheck.h"

namespace Sdk {

// The local stand-in for the platform's dependency check. It answers the status named by the
// setting "dependencies" (a DependencyStatusName; default "available") after
// "dependencies_latency" seconds of unscaled game time (0.05). The answer is given on a thread
// of its own, as the real check does, but that thread runs while the main thread waits for it,
// so a simulated run sees it at the same frame whatever the machine's speed. A stand-in that
// ends first never answers. Calls go to the call log under "platform".
class LocalDependencyCheck : public IDependencyCheck, private StandIn {
 public:
  LocalDependencyCheck();

  std::shared_ptr<DependencyTask> CheckAndFixDependencies(
      std::function<void(DependencyStatus)> onCompleted) override;
};

}  // namespace Sdk
