#include "engine/backends/raster/BandWorkers.h"

#include <algorithm>

namespace Engine {

BandWorkers::BandWorkers(int count) {
  for (int i = 1; i < count; ++i) threads.emplace_back([this] { Loop(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (auto& t : threads) t.join();
}

int BandWorkers::DefaultThreads() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void BandWorkers::Run(int count, const std::function<void(int)>& work) {
  if (threads.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) work(i);
    return;
  }
  {
    std::lock_guard lock(mutex);
    job = &work;
    jobCount = count;
    next = 0;
    busy = static_cast<int>(threads.size());
    ++generation;
  }
  wake.notify_all();
  Drain();
  std::unique_lock lock(mutex);
  finished.wait(lock, [&] { return busy == 0; });
  job = nullptr;
}

void BandWorkers::Loop() {
  uint64_t seen = 0;
  while (true) {
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return stopping || generation != seen; });
      if (stopping) return;
      seen = generation;
    }
    Drain();
    std::lock_guard lock(mutex);
    if (--busy == 0) finished.notify_one();
  }
}

void BandWorkers::Drain() {
  for (int i = next.fetch_add(1); i < jobCount; i = next.fetch_add(1)) (*job)(i);
}

}  // namespace Engine
