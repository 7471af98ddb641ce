#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tools/cleaning/ActionRestoreBase.h"

namespace Tessel {

// Sits on the animated restore brush: its entrance animation's end lets the brush take touch.
class AnimCheckRestore : public Engine::Component {
 public:
  Engine::Ref<ActionRestoreBase> actionRestore;

  void AnimEnd();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
