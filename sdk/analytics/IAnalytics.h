#pragma once

#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"

namespace Sdk {

// The analytics service: named events with typed parameters, user properties, the collection
// switch and the session timeout.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeout(double seconds) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // The parameters keep their order.
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  void LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
    LogEvent(name, std::vector<AnalyticsParameter>{{parameterName, value}});
  }
};

}  // namespace Sdk
