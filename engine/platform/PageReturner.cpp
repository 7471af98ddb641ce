#include "engine/platform/PageReturner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

PageReturner::PageReturner(std::function<void()> giveBack_, size_t afterBytes_)
    : giveBack(std::move(giveBack_)), afterBytes(afterBytes_) {}

PageReturner::~PageReturner() {
  {
    std::lock_guard guard(lock);
    stopping = true;
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
}

PageReturner& PageReturner::Shared() {
  static auto* shared = new PageReturner;
  return *shared;
}

void PageReturner::Trim() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void PageReturner::Freed(size_t bytes) {
  {
    std::lock_guard guard(lock);
    since += bytes;
    if (since < afterBytes) return;
    since = 0;
    asked = true;
    if (!worker.joinable()) worker = std::thread([this] { Loop(); });
  }
  wake.notify_one();
}

void PageReturner::Loop() {
  std::unique_lock guard(lock);
  for (;;) {
    wake.wait(guard, [&] { return asked || stopping; });
    if (stopping) return;
    asked = false;
    running = true;
    guard.unlock();
    giveBack();
    guard.lock();
    running = false;
    ++passes;
    if (!asked) idle.notify_all();
  }
}

void PageReturner::WaitIdle() {
  std::unique_lock guard(lock);
  idle.wait(guard, [&] { return (!asked && !running) || stopping; });
}

uint64_t PageReturner::Passes() {
  std::lock_guard guard(lock);
  return passes;
}

}  // namespace Engine
