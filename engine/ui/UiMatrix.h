#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

// A 2D affine map, screen = M * p + t, used to place UI rectangles on the reference screen.
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // this * local: local is applied first.
  UiMatrix Then(const UiMatrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }

  // False when the map collapses the plane (a zero scale), so nothing can be hit.
  bool Invert(Vector2 p, Vector2& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
  }

  float RotationDegrees() const { return std::atan2(b, a) * Rad2Deg; }

  static UiMatrix RotateScale(float degrees, float sx, float sy) {
    const float r = degrees * Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
  }
};

}  // namespace Engine
