#include "engine/anim/AnimationEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

namespace Engine {

namespace {
const AnimationEvent* delivering = nullptr;
}

bool AnimationEvent::SendTo(GameObject& target) const {
  // A receiver may make another animator deliver an event; restore the outer one afterwards.
  const AnimationEvent* outer = delivering;
  delivering = this;
  bool received = false;
  // A receiver that threw did take the event.
  if (!Guard::Run([&] { received = target.SendMessage(operation); },
                  [&] { return "animation event '" + operation + "' on '" + target.name + "'"; }))
    received = true;
  delivering = outer;
  return received;
}

const AnimationEvent* AnimationEvent::Current() { return delivering; }

}  // namespace Engine
