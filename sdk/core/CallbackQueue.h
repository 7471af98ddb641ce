#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/Ref.h"
#include "sdk/core/Requester.h"

namespace Sdk {

class CallbackPump;

// The answers of the outside services, waiting for their time. Each world has one queue; a
// CallbackPump runs it in the update phase, so every answer arrives on the main thread, never
// inside the call that asked for it. Delays are unscaled game time: ads still load while the
// game is paused.
class CallbackQueue {
 public:
  // The current world's queue; adds its pump on first use.
  static CallbackQueue& Current();

  // Runs fn after `delaySeconds`, unless the requester has gone by then. Answers due at the
  // same time run in the order they were posted.
  void Post(const Requester& requester, double delaySeconds, std::function<void()> fn);

  // Runs what is due at `now`; answers posted meanwhile wait for the next run.
  void RunDue(double now);
  size_t Pending() const { return entries.size(); }

 private:
  struct Entry {
    Requester requester;
    std::function<void()> fn;
  };

  void EnsurePump();

  std::map<std::pair<double, uint64_t>, Entry> entries;  // by (due time, post order)
  uint64_t nextOrder = 0;
  Engine::Ref<CallbackPump> pump;
};

}  // namespace Sdk
