#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Engine {
class SpriteRenderer;
}

namespace Tessel {

// The character's face changes at a moment of an animation: the event "ChangeFaceNew" puts the
// new face picture into the renderer.
class ChangeFace : public Engine::Component {
 public:
  // Set by designers.
  Engine::SpritePtr faceNew;
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

  void ChangeFaceNew();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
