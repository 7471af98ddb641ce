// Every test process keeps its cached sounds and rasters in a folder of its own, removed at the
// end, never in the user's cache folder; programs the tests start inherit it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/ContentCache.h"

namespace {

class TemporaryCache : public ::testing::Environment {
  std::unique_ptr<Engine::ContentCache::TemporaryFolder> folder =
      std::make_unique<Engine::ContentCache::TemporaryFolder>();
};

// Set up while the program loads, so even code that runs before the first test sees it.
[[maybe_unused]] ::testing::Environment* const cache =
    ::testing::AddGlobalTestEnvironment(new TemporaryCache);

}  // namespace
