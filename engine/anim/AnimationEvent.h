#pragma once

#include <string>

namespace Engine {

class GameObject;

// A named moment of a clip. When playback crosses its time, the operation is called on every
// component of the animated object that offers it.
struct AnimationEvent {
  float time = 0;
  std::string operation;
  // Optional argument; receivers read it through Current() while the event is delivered.
  std::string stringArgument;
  float floatArgument = 0;
  int intArgument = 0;

  // Delivers the event to every component of target; true if any offered the operation.
  bool SendTo(GameObject& target) const;

  // The event being delivered right now, or null outside a delivery.
  static const AnimationEvent* Current();
};

}  // namespace Engine
