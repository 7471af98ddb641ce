#include "app/host/ProcessMemory.h"

#include <malloc.h>

namespace Host {

void ProcessMemory::GiveBackLargeBuffers() {
  // A fixed threshold also stops glibc from raising it each time a mapped buffer is freed.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(largeBuffer));
}

}  // namespace Host
