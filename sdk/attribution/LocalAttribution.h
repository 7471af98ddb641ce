#pragma once

#include "sdk/attribution/IAttribution.h"
#include "sdk/core/StandIn.h"

namespace Sdk {

// The local stand-in for the install-attribution SDK. Its identifier ("<13 digits>-<19 digits>",
// like the real SDK's) is made once per data folder and kept in <data folder>/sdk/attribution_id.
// Events and revenue records go to the call log under "attribution"; records the real SDK would
// refuse (no name, a negative or non-finite revenue, a currency that is not three capitals) are
// logged and dropped.
class LocalAttribution : public IAttribution, private StandIn {
 public:
  LocalAttribution();

  std::string DeviceId() override;
  void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void LogAdRevenue(const AdRevenueRecord& record) override;

  static bool IsDeviceIdForm(const std::string& id);

 private:
  std::string LoadOrMakeId();
  std::string id;
};

}  // namespace Sdk
