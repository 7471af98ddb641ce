#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Engine {

// Where the 1080 x 1920 reference screen lands in an output of any size: scaled uniformly and
// centred, with bars on the sides that do not fit.
struct Viewport {
  float scale = 1;
  float offsetX = 0, offsetY = 0;
  int outputWidth = 0, outputHeight = 0;

  static Viewport Fit(int outputWidth, int outputHeight) {
    Viewport v;
    v.outputWidth = outputWidth;
    v.outputHeight = outputHeight;
    v.scale = std::min(outputWidth / float(Screen::width), outputHeight / float(Screen::height));
    v.offsetX = (outputWidth - Screen::width * v.scale) / 2;
    v.offsetY = (outputHeight - Screen::height * v.scale) / 2;
    return v;
  }

  // Reference pixels (top-left origin) to output pixels and back.
  Vector2 ToOutput(Vector2 p) const { return {p.x * scale + offsetX, p.y * scale + offsetY}; }
  Vector2 ToReference(Vector2 p) const { return {(p.x - offsetX) / scale, (p.y - offsetY) / scale}; }

  // An output point as the pointer position the game reads: reference pixels, origin bottom left.
  Vector2 ToPointer(Vector2 p) const {
    Vector2 r = ToReference(p);
    return {r.x, Screen::height - r.y};
  }

  // The output pixels the reference screen covers: [x0, x1) x [y0, y1).
  int Left() const { return std::clamp(static_cast<int>(std::lround(offsetX)), 0, outputWidth); }
  int Top() const { return std::clamp(static_cast<int>(std::lround(offsetY)), 0, outputHeight); }
  int Right() const {
    return std::clamp(static_cast<int>(std::lround(offsetX + Screen::width * scale)), 0, outputWidth);
  }
  int Bottom() const {
    return std::clamp(static_cast<int>(std::lround(offsetY + Screen::height * scale)), 0, outputHeight);
  }
};

}  // namespace Engine
