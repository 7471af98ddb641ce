#include "engine/net/HttpPump.h"

#include "engine/net/HttpClient.h"

namespace Engine {

void HttpPump::Update() { HttpClient::Current().Pump(); }

}  // namespace Engine
