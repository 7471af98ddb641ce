#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/core/Requester.h"
#include "sdk/remoteconfig/ConfigInfo.h"
#include "sdk/remoteconfig/ConfigValue.h"

namespace Sdk {

// How an asynchronous step ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

// The remote-configuration service. Fetched values become active only when activated; the
// active keys are those of the defaults and of the last activated fetch. Every answer arrives
// on the main thread.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void SetDefaults(const Requester& requester, std::map<std::string, std::string> defaults,
                           std::function<void()> done) = 0;
  // A fetch within `cacheExpirationSeconds` of the last successful one is answered from the cache.
  virtual void Fetch(const Requester& requester, double cacheExpirationSeconds,
                     std::function<void(TaskOutcome)> done) = 0;
  // `done` gets true when fetched values newer than the active ones were activated.
  virtual void Activate(const Requester& requester, std::function<void(bool activated)> done) = 0;
  virtual ConfigInfo Info() const = 0;
  virtual std::vector<std::string> ActiveKeys() const = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace Sdk
