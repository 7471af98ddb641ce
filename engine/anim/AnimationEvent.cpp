#include "engine/anim/AnimationEvent.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
const AnimationEvent* delivering = nullptr;
}

bool AnimationEvent::SendTo(GameObject& target) const {
  // A receiver may make another animator deliver an event; restore the outer one afterwards.
  const AnimationEvent* outer = delivering;
  delivering = this;
  const bool received = target.SendMessage(operation);
  delivering = outer;
  return received;
}

const AnimationEvent* AnimationEvent::Current() { return delivering; }

}  // namespace Engine
