#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// A few threads that share out numbered pieces of work (bands of a frame). The calling thread
// works too, and Run returns when every piece is done.
class BandWorkers {
 public:
  // `threads` counts the caller; 1 runs everything on the caller.
  explicit BandWorkers(int threads);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  void Run(int count, const std::function<void(int)>& work);
  int ThreadCount() const { return static_cast<int>(threads.size()) + 1; }

  // Up to 8 of the machine's cores.
  static int DefaultThreads();

 private:
  void Loop();
  void Drain();

  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable wake, finished;
  const std::function<void(int)>* job = nullptr;
  int jobCount = 0;
  std::atomic<int> next{0};
  int busy = 0;
  uint64_t generation = 0;
  bool stopping = false;
};

}  // namespace Engine
