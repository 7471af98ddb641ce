#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tools/cleaning/ActionMakeUp.h"

namespace Tessel {

// Sits on the animated make-up tool: its entrance animation's end lets the tool take touch.
class CheckAnimMakeUp : public Engine::Component {
 public:
  Engine::Ref<ActionMakeUp> actionMakeUp;

  void AnimEnd();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
