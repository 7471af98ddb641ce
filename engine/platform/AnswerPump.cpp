#include "engine/platform/AnswerPump.h"

#include "engine/core/World.h"
#include "engine/platform/AnswerQueue.h"

namespace Engine {

void AnswerPump::Update() {
  World& world = World::Current();
  world.Subsystem<AnswerQueue>().Pump(world.time.unscaledTime);
}

}  // namespace Engine
