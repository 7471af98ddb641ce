#include "game/services/VeltoRemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/core/Requester.h"
#include "sdk/core/Services.h"

namespace Tessel {

using Engine::Log;

namespace {

// The whole text must be the number: "12abc" is as unusable as "abc".
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || last != end || text.empty()) return std::nullopt;
  return value;
}

template <class Number>
Number NumberOr(const std::optional<Sdk::ConfigValue>& value, Number defaultValue) {
  if (!value) return defaultValue;
  return ParseWhole<Number>(value->StringValue()).value_or(defaultValue);
}

// A remote value outside what its caller can use ("-inf" seconds of cooldown) is refused aloud.
template <class Number>
Number InRange(const std::string& key, const std::optional<Sdk::ConfigValue>& value, Number defaultValue,
               Number min, Number max) {
  const Number number = NumberOr(value, defaultValue);
  if (!value || (number >= min && number <= max)) return number;  // the test fails for NaN too
  std::ostringstream line;
  line << "remote config: '" << key << "' is " << value->StringValue() << ", outside " << min << " to " << max
       << "; " << defaultValue << " is used";
  Log::Always(Engine::LogLevel::Warning, line.str());
  return defaultValue;
}

const char* OutcomeLine(Sdk::TaskOutcome outcome) {
  switch (outcome) {
    case Sdk::TaskOutcome::Canceled:
      return "Fetch canceled.";
    case Sdk::TaskOutcome::Faulted:
      return "Fetch encountered an error.";
    case Sdk::TaskOutcome::Completed:
      break;
  }
  return "Fetch completed successfully!";
}

}  // namespace

VeltoRemoteConfig::State& VeltoRemoteConfig::Current() { return Engine::World::Current().Subsystem<State>(); }

bool VeltoRemoteConfig::IsInit() { return Current().isInit; }
bool VeltoRemoteConfig::InitSuccess() { return Current().initSuccess; }

void VeltoRemoteConfig::RemoteConfigFirebaseInit() {
  if (Current().isInit) return;
  Current().isInit = true;
  Sdk::Services::RemoteConfig().SetDefaults(Sdk::Requester::Unowned(), {}, [] {
    Log::Info("RemoteConfig configured and ready!");
    Current().initSuccess = true;
  });
}

void VeltoRemoteConfig::FetchData() {
  Log::Info("Fetching data...");
  Sdk::Services::RemoteConfig().Fetch(Sdk::Requester::Unowned(), cacheExpirationSeconds, OnFetchComplete);
}

void VeltoRemoteConfig::OnFetchComplete(Sdk::TaskOutcome outcome) {
  Log::Info(OutcomeLine(outcome));
  Sdk::IRemoteConfig& service = Sdk::Services::RemoteConfig();
  const Sdk::ConfigInfo info = service.Info();
  switch (info.lastFetchStatus) {
    case Sdk::LastFetchStatus::Success:
      service.Activate(Sdk::Requester::Unowned(), [](bool) {
        const int64_t fetchTime = Sdk::Services::RemoteConfig().Info().fetchTime;
        Log::Info("Remote data loaded and ready (last fetch time " + std::to_string(fetchTime) + ").");
      });
      break;
    case Sdk::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == Sdk::FetchFailureReason::Throttled)
        Log::Info("Fetch throttled until " + std::to_string(info.throttledEndTime));
      else
        Log::Info("Fetch failed for unknown reason");
      break;
    case Sdk::LastFetchStatus::Pending:
      Log::Info("Latest Fetch call still pending.");
      break;
    case Sdk::LastFetchStatus::NoFetchYet:
      break;
  }
}

std::optional<Sdk::ConfigValue> VeltoRemoteConfig::ActiveValue(const std::string& key) {
  if (!Current().initSuccess) return std::nullopt;
  const Sdk::IRemoteConfig& service = Sdk::Services::RemoteConfig();
  const std::vector<std::string> keys = service.ActiveKeys();
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return std::nullopt;
  return service.GetValue(key);
}

std::string VeltoRemoteConfig::GetStringConfig(const std::string& key, const std::string& defaultValue) {
  const std::optional<Sdk::ConfigValue> value = ActiveValue(key);
  return value ? value->StringValue() : defaultValue;
}

bool VeltoRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
  const std::optional<Sdk::ConfigValue> value = ActiveValue(key);
  return value ? value->BooleanValue() : defaultValue;
}

float VeltoRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
  return GetFloatConfig(key, defaultValue, std::numeric_limits<float>::lowest(),
                        std::numeric_limits<float>::max());
}

float VeltoRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue, float min, float max) {
  return InRange(key, ActiveValue(key), defaultValue, min, max);
}

int VeltoRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
  return NumberOr(ActiveValue(key), defaultValue);
}

int VeltoRemoteConfig::GetIntConfig(const std::string& key, int defaultValue, int min, int max) {
  return InRange(key, ActiveValue(key), defaultValue, min, max);
}

}  // namespace Tessel
