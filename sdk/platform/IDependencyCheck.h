#pragma once

#include <functional>
#include <memory>

#include "sdk/platform/DependencyStatus.h"
#include "sdk/platform/DependencyTask.h"

namespace Sdk {

// The platform's check, and repair where it can, of the analytics and remote-configuration
// services' native dependencies.
class IDependencyCheck {
 public:
  virtual ~IDependencyCheck() = default;
  // `onCompleted` runs on a worker thread, not the main thread: it may only touch what is safe
  // there and outlives the caller (an atomic held by a shared pointer, say). The returned task
  // can be polled from the main thread instead.
  virtual std::shared_ptr<DependencyTask> CheckAndFixDependencies(
      std::function<void(DependencyStatus)> onCompleted) = 0;
};

}  // namespace Sdk
