#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class ActionEyeDrop;
class EyeChecks;

// Relays the dropper's animation events: the dropper takes the finger again after opening and
// after each drop, the cap pops, and a drop lands in the eye being treated.
class EventAnimEyes : public Engine::Component {
 public:
  Engine::Ref<EyeChecks> eyeChecks;
  Engine::Ref<ActionEyeDrop> actionEyeDrop;

  void AnimOpenEnd();
  // The dropper rests where it dropped from now on, so a lifted finger lets it glide back there.
  void AnimDropEnd();
  void BatNap();
  void EventCheckEye();

  bool Invoke(std::string_view operation) override;

 private:
  void TouchOn();
};

}  // namespace Tessel
