#include "sdk/core/CallbackQueue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/core/CallbackPump.h"

namespace Sdk {

CallbackQueue& CallbackQueue::Current() {
  CallbackQueue& queue = Engine::World::Current().Subsystem<CallbackQueue>();
  queue.EnsurePump();
  return queue;
}

void CallbackQueue::Post(const Requester& requester, double delaySeconds, std::function<void()> fn) {
  const double due = Engine::World::Current().time.unscaledTime + std::max(0.0, delaySeconds);
  entries.emplace(std::make_pair(due, nextOrder++), Entry{requester, std::move(fn)});
}

void CallbackQueue::RunDue(double now) {
  const uint64_t postedBefore = nextOrder;
  while (!entries.empty()) {
    auto first = entries.begin();
    const auto [due, order] = first->first;
    // Same-time answers sort by post order, so the first new one ends this run.
    if (due > now || order >= postedBefore) break;
    Entry entry = std::move(first->second);
    entries.erase(first);
    if (!entry.requester.IsAlive()) continue;
    try {
      entry.fn();
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("a service callback threw: ") + e.what());
    } catch (...) {
      Engine::Log::Error("a service callback threw");
    }
  }
}

void CallbackQueue::EnsurePump() {
  if (pump) return;
  Engine::GameObject& object = Engine::GameObject::Create("SdkCallbacks");
  Engine::World::Current().DontDestroyOnLoad(&object);
  pump = &object.AddComponent<CallbackPump>();
}

}  // namespace Sdk
