#include "sdk/remoteconfig/LocalRemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "engine/time/DeviceClock.h"
#include "sdk/core/PublisherSettings.h"
#include "sdk/core/SdkLog.h"
#include "sdk/remoteconfig/RemoteDocument.h"

namespace Sdk {

namespace {

constexpr double kLocalAnswerSeconds = 0.05;  // a cached or refused fetch still answers later

const char* StatusName(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::NoFetchYet:
      return "no_fetch_yet";
    case LastFetchStatus::Success:
      return "success";
    case LastFetchStatus::Failure:
      return "failure";
    case LastFetchStatus::Pending:
      return "pending";
  }
  return "unknown";
}

const char* ReasonName(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None:
      return "none";
    case FetchFailureReason::Throttled:
      return "throttled";
    case FetchFailureReason::Error:
      return "error";
  }
  return "unknown";
}

// Whole seconds, up to a day: a larger wait would add past the end of the clock.
int64_t RetryAfter(const std::string& header, int64_t fallback) {
  int64_t seconds = 0;
  auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), seconds);
  const bool whole = error == std::errc() && end == header.data() + header.size();
  return whole && seconds > 0 && seconds <= LocalRemoteConfig::kMaxThrottleSeconds ? seconds : fallback;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig() : StandIn("remote_config") { cache.Load(); }

void LocalRemoteConfig::SetDefaults(const Requester& requester, std::map<std::string, std::string> values,
                                    std::function<void()> done) {
  RecordCall("SetDefaults", {{"defaults", values}});
  Later(requester, 0, [this, values = std::move(values), done = std::move(done)] {
    defaults = values;
    RecordCallback("OnDefaultsSet");
    if (done) done();
  });
}

void LocalRemoteConfig::Fetch(const Requester& requester, double cacheExpirationSeconds,
                              std::function<void(TaskOutcome)> done) {
  RecordCall("Fetch", {{"cache_expiration", cacheExpirationSeconds}});
  waiters.push_back(Waiter{requester, std::move(done)});
  if (fetching) return;  // answered with the fetch under way
  fetching = true;
  info.lastFetchStatus = LastFetchStatus::Pending;
  StartFetch(cacheExpirationSeconds);
}

void LocalRemoteConfig::StartFetch(double cacheExpirationSeconds) {
  const int64_t now = Engine::DeviceClock::Now();
  if (now < cache.throttledUntil) return FinishSoon(LastFetchStatus::Failure, FetchFailureReason::Throttled);
  // As the real service does, a clock moved back keeps the cache fresh.
  if (cache.fetchTime > 0 && static_cast<double>(now - cache.fetchTime) < cacheExpirationSeconds)
    return FinishSoon(LastFetchStatus::Success, FetchFailureReason::None);

  const std::string url = PublisherSettings::RemoteConfigUrl();
  if (url.empty()) {
    SdkLog::Info(std::string("remote config: no '") + PublisherSettings::kRemoteConfigUrl +
                 "' setting; the current values stay");
    return FinishSoon(LastFetchStatus::Failure, FetchFailureReason::Error);
  }
  if (!Engine::Reachability::IsReachable()) {
    SdkLog::Info("remote config: no network; the current values stay");
    return FinishSoon(LastFetchStatus::Failure, FetchFailureReason::Error);
  }
  Engine::HttpClient::Request request;
  request.url = url;
  request.timeoutSeconds = Engine::Settings::GetNumber("remote_config_timeout", 10, 0.1, 600);
  request.maxBodyBytes = kMaxDocumentBytes;
  Engine::HttpClient::Current().Get(
      request, Token(),
      [this, url](const Engine::HttpClient::Response& response) { OnResponse(url, response); });
}

void LocalRemoteConfig::FinishSoon(LastFetchStatus status, FetchFailureReason reason) {
  Later(Requester::Unowned(), kLocalAnswerSeconds, [this, status, reason] { Finish(status, reason); });
}

void LocalRemoteConfig::OnResponse(const std::string& url, const Engine::HttpClient::Response& response) {
  const std::string where = "remote config: the document at " + url;
  if (response.failure == Engine::HttpClient::Failure::TooLarge)
    return Fail(FetchFailureReason::Error, where + " is larger than 1 MiB", true);
  if (response.failure != Engine::HttpClient::Failure::None)
    return Fail(FetchFailureReason::Error,
                where + " could not be fetched (" + Engine::HttpClient::FailureName(response.failure) + ": " +
                    response.message + ")",
                false);
  if (response.status == 429) {
    cache.throttledUntil =
        Engine::DeviceClock::Now() + RetryAfter(response.Header("Retry-After"), kDefaultThrottleSeconds);
    cache.Save();
    return Fail(FetchFailureReason::Throttled, where + " is throttled", false);
  }
  if (!response.Ok())
    return Fail(FetchFailureReason::Error, where + " answered HTTP " + std::to_string(response.status), true);
  std::string problem;
  auto values = RemoteDocument::Parse(response.body, problem);
  if (!values) return Fail(FetchFailureReason::Error, where + " " + problem, true);
  cache.fetched = std::move(*values);
  cache.fetchTime = Engine::DeviceClock::Now();
  cache.fetchedPending = true;
  cache.Save();
  Finish(LastFetchStatus::Success, FetchFailureReason::None);
}

void LocalRemoteConfig::Fail(FetchFailureReason reason, const std::string& why, bool always) {
  const std::string line = why + "; the current values stay";
  if (always)
    SdkLog::Always(Engine::LogLevel::Warning, line);
  else
    SdkLog::Info(line);
  Finish(LastFetchStatus::Failure, reason);
}

void LocalRemoteConfig::Finish(LastFetchStatus status, FetchFailureReason reason) {
  fetching = false;
  info.lastFetchStatus = status;
  info.lastFetchFailureReason = reason;
  info.throttledEndTime = cache.throttledUntil;
  const TaskOutcome outcome =
      status == LastFetchStatus::Success ? TaskOutcome::Completed : TaskOutcome::Faulted;
  RecordCallback("OnFetchComplete", {{"status", StatusName(status)}, {"reason", ReasonName(reason)}});
  auto answering = std::move(waiters);
  waiters.clear();
  for (auto& waiter : answering)
    if (waiter.requester.IsAlive() && waiter.done) waiter.done(outcome);
}

void LocalRemoteConfig::Activate(const Requester& requester, std::function<void(bool activated)> done) {
  RecordCall("Activate");
  Later(requester, 0, [this, done = std::move(done)] {
    const bool activated = cache.fetchedPending;
    if (activated) {
      cache.active = cache.fetched;
      cache.activeFetchTime = cache.fetchTime;
      cache.fetchedPending = false;
      cache.Save();
    }
    RecordCallback("OnActivated", {{"activated", activated}, {"keys", cache.active.size()}});
    if (done) done(activated);
  });
}

ConfigInfo LocalRemoteConfig::Info() const {
  ConfigInfo now = info;
  now.fetchTime = cache.fetchTime;
  now.throttledEndTime = cache.throttledUntil;
  return now;
}

std::vector<std::string> LocalRemoteConfig::ActiveKeys() const {
  std::set<std::string> keys;
  for (const auto& [key, value] : cache.active) keys.insert(key);
  for (const auto& [key, value] : defaults) keys.insert(key);
  return {keys.begin(), keys.end()};
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = cache.active.find(key); it != cache.active.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
  return {};
}

}  // namespace Sdk
