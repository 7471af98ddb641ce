#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tools/hair/ActionShampoo.h"

namespace Tessel {

// Sits on the shampoo bottle's animated object and hands its animation event to the tool.
class AnimShampoo : public Engine::Component {
 public:
  Engine::Ref<ActionShampoo> actionShampoo;

  // The entrance animation is over; the bottle takes touch from now on.
  void EndAnim();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
