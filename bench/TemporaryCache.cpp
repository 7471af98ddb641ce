// The in-process benchmarks keep what they cache in a temporary folder, never the user's; the
// start-up benchmark gives each app start its own.
#include "engine/platform/ContentCache.h"

namespace {
const Engine::ContentCache::TemporaryFolder cache;
}  // namespace
