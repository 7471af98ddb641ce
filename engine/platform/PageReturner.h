#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// Gives freed heap pages back to the system once enough bytes were freed, on a thread of its own:
// walking the allocator's free lists takes milliseconds (up to 15 ms after a level's rasters),
// which no frame should wait for. Requests made while it works are folded into one more pass.
class PageReturner {
 public:
  static constexpr size_t defaultAfterBytes = size_t{16} << 20;

  // `giveBack` does the work (malloc_trim unless a test gives its own).
  explicit PageReturner(std::function<void()> giveBack = Trim, size_t afterBytes = defaultAfterBytes);
  ~PageReturner();
  PageReturner(const PageReturner&) = delete;
  PageReturner& operator=(const PageReturner&) = delete;

  // Counts `bytes` freed; past the threshold the pages are given back soon. Never waits for that.
  void Freed(size_t bytes);
  // Blocks until no pass is asked for or running.
  void WaitIdle();
  uint64_t Passes();

  // The process's own, for every cache; never destroyed, so it may be used while the process exits.
  static PageReturner& Shared();
  static void Trim();

 private:
  void Loop();

  std::function<void()> giveBack;
  size_t afterBytes;
  std::mutex lock;
  std::condition_variable wake, idle;
  size_t since = 0;
  bool asked = false, running = false, stopping = false;
  uint64_t passes = 0;
  std::thread worker;  // started by the first pass asked for
};

}  // namespace Engine
