#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class ActionMask;
class ActionMaskOnly;

// Sits on the mask brush's animated object: its animation gives the brush the finger when it is
// ready to paint, and may snore.
class EventAnimMask : public Engine::Component {
 public:
  bool isMaskOnly = false;  // serves actionMaskOnly rather than actionMask
  Engine::Ref<ActionMask> actionMask;
  Engine::Ref<ActionMaskOnly> actionMaskOnly;

  void AnimEnd();
  void EndAnim();
  void TiengNguay();

  bool Invoke(std::string_view operation) override;

 private:
  void TouchOn();
};

}  // namespace Tessel
