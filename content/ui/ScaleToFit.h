#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Content {

// Scales its rectangle uniformly so that it fits inside `box`, whatever size the game gives it
// (a picture set to its native size, say).
class ScaleToFit : public Engine::Component {
 public:
  Engine::Vector2 box{100, 100};

  // Scales now; it also runs every frame before drawing.
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }
};

}  // namespace Content
