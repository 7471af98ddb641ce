#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tools/hair/ActionCutHair.h"

namespace Tessel {

// Sits on the animated scissors (or razor) and hands their animation event to the cutting tool.
class ScissorHair : public Engine::Component {
 public:
  Engine::Ref<ActionCutHair> actionCutHair;

  // The entrance animation is over; the scissors or razor take touch from now on.
  void StartAnim();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
