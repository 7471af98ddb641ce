#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Engine {

// How a camera shows the world on the reference screen: `center` is the world point in the
// middle of the screen and `pixelsPerUnit` the screen pixels one world unit covers.
struct ScreenView {
  Vector2 center;
  float pixelsPerUnit = 96;

  // World point to draw-list pixels (origin top left, y down).
  Vector2 ToPixels(Vector2 world) const {
    return {Screen::width * 0.5f + (world.x - center.x) * pixelsPerUnit,
            Screen::height * 0.5f - (world.y - center.y) * pixelsPerUnit};
  }
};

}  // namespace Engine
