#pragma once

#include <cstddef>

namespace Host {

// How the process's heap treats big buffers. A start makes and drops many screen-sized ones at
// once on several threads (pictures, the layers librsvg draws them through); by default the
// allocator, once it has seen such a buffer dropped, keeps every later one in the heap for
// reuse, so a start's peak memory is what was ever alive plus what was dropped. Big buffers are
// instead mapped apart from the heap and given back to the system when they are dropped.
struct ProcessMemory {
  static constexpr size_t largeBuffer = size_t{256} << 10;  // bytes; anything this big or bigger

  // Called once, first thing in main, by every app.
  static void GiveBackLargeBuffers();
};

}  // namespace Host
