#pragma once

#include "engine/core/Math.h"

namespace Engine {

// A component with a colour that animation tracks may drive. Sprites and UI graphics are driven
// through their colour field; anything else coloured implements this. Found when the clip starts.
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace Engine
