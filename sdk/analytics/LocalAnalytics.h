#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "sdk/analytics/IAnalytics.h"
#include "sdk/core/StandIn.h"

namespace Sdk {

// The local stand-in for the analytics service. Events go to the call log under "analytics"
// with their parameters in order and typed as given; while collection is off they are logged
// as not delivered and go nowhere. Names that break AnalyticsRules are refused with a log line,
// as the real service does. Like the real service it opens a session ("session_start") with the
// first event and again after the session timeout of inactivity on the device clock.
class LocalAnalytics : public IAnalytics, private StandIn {
 public:
  static constexpr double kDefaultSessionTimeout = 30 * 60;

  LocalAnalytics();

  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetSessionTimeout(double seconds) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  using IAnalytics::LogEvent;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  bool IsCollectionEnabled() const { return collection; }
  double SessionTimeout() const { return sessionTimeout; }
  const std::map<std::string, std::string>& UserProperties() const { return userProperties; }
  int Sessions() const { return sessions; }

 private:
  nlohmann::json ParametersJson(const std::string& event,
                                const std::vector<AnalyticsParameter>& parameters) const;
  void TouchSession();

  bool collection = true;
  double sessionTimeout = kDefaultSessionTimeout;
  std::map<std::string, std::string> userProperties;
  std::optional<int64_t> lastActivity;
  int sessions = 0;
};

}  // namespace Sdk
