#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessel {

// Swaps one picture for the finished look (the open mouth for a smile, the raised arm for the
// lowered one) and may take one object away with it.
class ActionChangeSprite : public Engine::Component {
 public:
  // Set by designers.
  Engine::SpritePtr imgChange;
  Engine::Ref<Engine::SpriteRenderer> spriteChange;
  Engine::Ref<Engine::GameObject> objTurnOff;  // may be unset

  void Enter();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
