#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/core/StandIn.h"
#include "sdk/platform/IDependencyCheck.h"

namespace Sdk {

// The local stand-in for the platform's dependency check. It answers the status named by the
// setting "dependencies" (a DependencyStatusName; default "available") from its own thread
// after "dependencies_latency_ms" milliseconds (20). The answer is written to the call log from
// the main thread in the frame that sees it, under "platform". Ending the stand-in stops its
// threads without answering.
class LocalDependencyCheck : public IDependencyCheck, private StandIn {
 public:
  LocalDependencyCheck();
  ~LocalDependencyCheck();

  std::shared_ptr<DependencyTask> CheckAndFixDependencies(
      std::function<void(DependencyStatus)> onCompleted) override;

 private:
  void RecordWhenDone(std::shared_ptr<DependencyTask> task);

  std::vector<std::thread> workers;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
};

}  // namespace Sdk
