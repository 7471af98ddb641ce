#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/net/HttpClient.h"
#include "sdk/core/StandIn.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigCache.h"
#include "sdk/remoteconfig/RemoteDocument.h"

namespace Sdk {

// The local stand-in for the remote-configuration service. A fetch reads the RemoteDocument at
// the address set as PublisherSettings::kRemoteConfigUrl over HTTP ("remote_config_timeout"
// seconds, default 10; at most 1 MiB), unless the last successful fetch is younger than the
// cache expiration: then it answers from the cache, which outlives the run. An HTTP 429 answer
// throttles fetches for its Retry-After seconds (an hour without one). With no address, no
// network, a failed request or a bad document the fetch fails, the values stay what they were
// (the defaults on a first run) and a line says why. Calls go to the call log under
// "remote_config".
class LocalRemoteConfig : public IRemoteConfig, private StandIn {
 public:
  static constexpr size_t kMaxDocumentBytes = RemoteDocument::maxBytes;
  static constexpr int64_t kDefaultThrottleSeconds = 3600;  // when Retry-After is missing or unusable
  static constexpr int64_t kMaxThrottleSeconds = 24 * 3600;

  LocalRemoteConfig();  // reads the cache of earlier runs

  void SetDefaults(const Requester& requester, std::map<std::string, std::string> defaults,
                   std::function<void()> done) override;
  void Fetch(const Requester& requester, double cacheExpirationSeconds,
             std::function<void(TaskOutcome)> done) override;
  void Activate(const Requester& requester, std::function<void(bool activated)> done) override;
  ConfigInfo Info() const override;
  std::vector<std::string> ActiveKeys() const override;
  ConfigValue GetValue(const std::string& key) const override;

 private:
  struct Waiter {
    Requester requester;
    std::function<void(TaskOutcome)> done;
  };

  void StartFetch(double cacheExpirationSeconds);
  void FinishSoon(LastFetchStatus status, FetchFailureReason reason);
  void OnResponse(const std::string& url, const Engine::HttpClient::Response& response);
  void Fail(FetchFailureReason reason, const std::string& why, bool always);
  void Finish(LastFetchStatus status, FetchFailureReason reason);

  RemoteConfigCache cache;
  std::map<std::string, std::string> defaults;
  ConfigInfo info;
  std::vector<Waiter> waiters;
  bool fetching = false;
};

}  // namespace Sdk
