#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace Bench {

// What the process holds now: the heap in use (small blocks and the mapped large ones, where
// rasters and sound clips live) and the resident set.
struct ProcessMemory {
  size_t heapBytes = 0;
  size_t residentBytes = 0;

  static ProcessMemory Now() {
    ProcessMemory now;
    const struct mallinfo2 info = mallinfo2();
    now.heapBytes = info.uordblks + info.hblkhd;
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    now.residentBytes = resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return now;
  }
};

}  // namespace Bench
