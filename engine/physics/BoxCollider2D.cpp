#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

std::array<Vector2, 3> BoxCollider2D::WorldCorners() const {
  const Transform& t = transform();
  const Vector2 half = size * 0.5f;
  return {Vector2(t.TransformPoint(offset + Vector2{-half.x, -half.y})),
          Vector2(t.TransformPoint(offset + Vector2{half.x, -half.y})),
          Vector2(t.TransformPoint(offset + Vector2{-half.x, half.y}))};
}

Bounds BoxCollider2D::bounds() const {
  const auto [origin, right, up] = WorldCorners();
  const Vector2 far = right + up - origin;
  return Bounds::FromPoints({origin, right, up, far});
}

bool BoxCollider2D::Contains(Vector2 world) const {
  // Solve world - origin = s * across + t * upward; inside when both lie in [0, 1].
  const auto [origin, right, up] = WorldCorners();
  const Vector2 across = right - origin, upward = up - origin, p = world - origin;
  const float det = across.x * upward.y - across.y * upward.x;
  if (std::fabs(det) < 1e-12f) return false;  // a box scaled to nothing holds no point
  const float s = (p.x * upward.y - p.y * upward.x) / det;
  const float t = (across.x * p.y - across.y * p.x) / det;
  constexpr float edge = 1e-5f;  // points on the edge count as inside
  return s >= -edge && s <= 1 + edge && t >= -edge && t <= 1 + edge;
}

}  // namespace Engine
