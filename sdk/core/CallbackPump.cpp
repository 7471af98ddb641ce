#include "sdk/core/CallbackPump.h"

#include "engine/core/World.h"
#include "sdk/core/CallbackQueue.h"

namespace Sdk {

void CallbackPump::Update() {
  Engine::World& world = Engine::World::Current();
  world.Subsystem<CallbackQueue>().RunDue(world.time.unscaledTime);
}

}  // namespace Sdk
