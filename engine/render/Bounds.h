#pragma once

#include <algorithm>
#include <initializer_list>

#include "engine/core/Math.h"

namespace Engine {

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // In x and y only: the game is 2D.
  bool Contains(Vector2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }

  static Bounds FromPoints(std::initializer_list<Vector3> points) {
    if (points.size() == 0) return {};
    Vector3 lo = *points.begin(), hi = lo;
    for (const Vector3& p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
};

}  // namespace Engine
