#pragma once

#include <atomic>

#include "sdk/platform/DependencyStatus.h"

namespace Sdk {

// A dependency check under way. It completes on a worker thread; any thread may ask whether it
// has and read the answer, which is what the main thread does once per frame.
class DependencyTask {
 public:
  bool IsCompleted() const { return completed.load(std::memory_order_acquire); }
  // The answer; UnavailableOther until completed.
  DependencyStatus Result() const {
    return IsCompleted() ? result.load(std::memory_order_relaxed) : DependencyStatus::UnavailableOther;
  }

  void Complete(DependencyStatus status) {
    result.store(status, std::memory_order_relaxed);
    completed.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> completed{false};
  std::atomic<DependencyStatus> result{DependencyStatus::UnavailableOther};
};

}  // namespace Sdk
