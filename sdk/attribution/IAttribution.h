#pragma once

#include <map>
#include <string>

#include "sdk/attribution/AdRevenueRecord.h"

namespace Sdk {

// The install-attribution SDK.
class IAttribution {
 public:
  virtual ~IAttribution() = default;
  // The installation's attribution identifier; the same in every run of an installation.
  virtual std::string DeviceId() = 0;
  virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace Sdk
