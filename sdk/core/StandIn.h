#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "sdk/core/Requester.h"

namespace Sdk {

// What every local stand-in shares: answers go through the world's callback queue and are
// dropped when the stand-in or the requester has gone, and every call and answer is a line of
// the call log under the stand-in's service name.
class StandIn {
 public:
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

 protected:
  explicit StandIn(std::string serviceName);
  ~StandIn();

  void Later(const Requester& requester, double delaySeconds, std::function<void()> fn) const;
  void RecordCall(std::string_view name, nlohmann::json fields = nlohmann::json::object()) const;
  void RecordCallback(std::string_view name, nlohmann::json fields = nlohmann::json::object()) const;
  const std::shared_ptr<Engine::LifeToken>& Token() const { return self; }

 private:
  std::string service;
  std::shared_ptr<Engine::LifeToken> self;
};

}  // namespace Sdk
