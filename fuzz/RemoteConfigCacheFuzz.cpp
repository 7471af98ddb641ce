// The remote configuration's cache file in the data folder: a damaged file leaves an empty
// cache, and whatever loads saves and loads back the same.
#include <cstdint>
#include <string_view>

#include "engine/platform/DataFolder.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFile.h"
#include "sdk/remoteconfig/RemoteConfigCache.h"

namespace {

using Sdk::RemoteConfigCache;

bool Same(const RemoteConfigCache& a, const RemoteConfigCache& b) {
  return a.fetchTime == b.fetchTime && a.fetched == b.fetched && a.fetchedPending == b.fetchedPending &&
         a.active == b.active && a.activeFetchTime == b.activeFetchTime &&
         a.throttledUntil == b.throttledUntil;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  Engine::DataFolder::SetOverride(Fuzz::ScratchFile::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Fuzz::ScratchFile file("sdk/remote_config.json", {reinterpret_cast<const char*>(data), size});
  Fuzz::Check(RemoteConfigCache::File() == file.Path(), "the cache is read from the data folder");
  RemoteConfigCache cache;
  cache.Load();
  cache.Save();
  RemoteConfigCache reloaded;
  reloaded.Load();
  Fuzz::Check(Same(cache, reloaded), "a saved cache loads back the same");
  return 0;
}
