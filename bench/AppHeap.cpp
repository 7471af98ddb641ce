// The in-process benchmarks run with the heap set up as the apps set it up first thing in main;
// with the allocator's defaults big buffers end up kept in the threads' arenas, and the memory a
// benchmark reports is not the game's.
#include "app/host/ProcessMemory.h"

namespace {
const bool configured = (Host::ProcessMemory::GiveBackLargeBuffers(), true);
}  // namespace
