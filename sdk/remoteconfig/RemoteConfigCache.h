#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Sdk {

// What the remote configuration keeps between runs, in <data folder>/sdk/remote_config.json:
// the last fetched values and their time, whether they still wait for activation, the active
// values, and the end of a throttle. A damaged file is reported and the cache starts empty; it
// only costs a fetch.
class RemoteConfigCache {
 public:
  // Two documents of up to 1 MiB; a larger (or deeper) file is refused like a damaged one.
  static constexpr size_t maxFileBytes = size_t{4} << 20;

  static std::filesystem::path File();

  void Load();
  void Save() const;

  int64_t fetchTime = 0;  // device-clock seconds; 0 = nothing fetched
  std::map<std::string, std::string> fetched;
  bool fetchedPending = false;  // fetched but not yet activated
  std::map<std::string, std::string> active;
  int64_t activeFetchTime = 0;
  int64_t throttledUntil = 0;
};

}  // namespace Sdk
