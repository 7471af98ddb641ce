#include "sdk/core/StandIn.h"

#include "sdk/core/CallLog.h"
#include "sdk/core/CallbackQueue.h"

namespace Sdk {

StandIn::StandIn(std::string serviceName)
    : service(std::move(serviceName)), self(std::make_shared<Engine::LifeToken>()) {}

StandIn::~StandIn() { self->alive = false; }

void StandIn::Later(const Requester& requester, double delaySeconds, std::function<void()> fn) const {
  CallbackQueue::Current().Post(requester, delaySeconds, [alive = self, fn = std::move(fn)] {
    if (alive->alive) fn();
  });
}

void StandIn::RecordCall(std::string_view name, nlohmann::json fields) const {
  CallLog::Current().Call(service, name, std::move(fields));
}

void StandIn::RecordCallback(std::string_view name, nlohmann::json fields) const {
  CallLog::Current().Callback(service, name, std::move(fields));
}

}  // namespace Sdk
