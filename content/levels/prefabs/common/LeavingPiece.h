#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Component;
class DesignerTween;
class GameObject;
}  // namespace Engine

namespace Content {

// A piece on the character that its step sends away (a sprayed bug, a jabbed-out bit of dirt): it
// moves off, then fades. Neither tween plays on its own; the step plays the move.
class LeavingPiece {
 public:
  struct Motion {
    Engine::Vector3 offset;  // from where the piece sits
    float seconds = 0;
    Engine::Ease ease = Engine::Ease::Linear;
    float fadeSeconds = 0;
    bool hideWhenFaded = false;  // so the faded piece is gone, as a resumed level has it
  };

  // Adds the move and the fade after it to `piece`; the move's end counts for `check` (its
  // "CheckFullDone") and starts the fade. Returns the move.
  static Engine::DesignerTween& Add(Engine::GameObject& piece, const Motion& motion,
                                    Engine::Component& check);
};

}  // namespace Content
