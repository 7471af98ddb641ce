#include "sdk/analytics/LocalAnalytics.h"

#include "engine/time/DeviceClock.h"
#include "sdk/analytics/AnalyticsRules.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

namespace {

nlohmann::json ValueJson(const AnalyticsParameter::Value& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

void Refuse(const std::string& what, const std::string& why) {
  SdkLog::Warning("analytics: " + what + " refused: " + why);
}

}  // namespace

LocalAnalytics::LocalAnalytics() : StandIn("analytics") {}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  RecordCall("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
  collection = enabled;
}

void LocalAnalytics::SetSessionTimeout(double seconds) {
  RecordCall("SetSessionTimeout", {{"seconds", seconds}});
  if (seconds > 0)
    sessionTimeout = seconds;
  else
    Refuse("session timeout " + std::to_string(seconds), "it must be positive");
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  const std::string problem = AnalyticsRules::CheckUserPropertyName(name);
  const std::string kept = value.substr(0, AnalyticsRules::kMaxUserPropertyValue);
  RecordCall("SetUserProperty",
             {{"name", name}, {"value", kept}, {"accepted", problem.empty()}, {"delivered", collection}});
  if (!problem.empty()) return Refuse("user property '" + name + "'", problem);
  if (kept.empty())
    userProperties.erase(name);  // an empty value clears the property
  else
    userProperties[name] = kept;
}

nlohmann::json LocalAnalytics::ParametersJson(const std::string& event,
                                              const std::vector<AnalyticsParameter>& parameters) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : parameters) {
    if (list.size() == AnalyticsRules::kMaxParameters) {
      Refuse("parameters of '" + event + "' beyond " + std::to_string(AnalyticsRules::kMaxParameters),
             "too many");
      break;
    }
    if (const std::string problem = AnalyticsRules::CheckParameterName(p.name); !problem.empty()) {
      Refuse("parameter '" + p.name + "' of '" + event + "'", problem);
      continue;
    }
    nlohmann::json value = ValueJson(p.value);
    if (value.is_string()) value = value.get<std::string>().substr(0, AnalyticsRules::kMaxTextValue);
    list.push_back({{"name", p.name}, {"value", std::move(value)}});
  }
  return list;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (const std::string problem = AnalyticsRules::CheckEventName(name); !problem.empty()) {
    RecordCall("LogEvent", {{"name", name}, {"accepted", false}, {"delivered", false}});
    return Refuse("event '" + name + "'", problem);
  }
  nlohmann::json params = ParametersJson(name, parameters);
  if (collection) TouchSession();
  RecordCall("LogEvent",
             {{"name", name}, {"params", std::move(params)}, {"accepted", true}, {"delivered", collection}});
}

void LocalAnalytics::TouchSession() {
  const int64_t now = Engine::DeviceClock::Now();
  const bool expired = !lastActivity || now < *lastActivity || now - *lastActivity > sessionTimeout;
  lastActivity = now;
  if (!expired) return;
  ++sessions;
  RecordCall("AutomaticEvent", {{"name", "session_start"}, {"delivered", true}});
}

}  // namespace Sdk
