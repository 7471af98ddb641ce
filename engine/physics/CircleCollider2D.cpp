#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

Vector2 CircleCollider2D::worldCenter() const { return transform().TransformPoint(offset); }

float CircleCollider2D::worldRadius() const {
  const Vector3 s = transform().lossyScale();
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Bounds CircleCollider2D::bounds() const {
  const float r = worldRadius();
  return {transform().TransformPoint(offset), {r, r, 0}};
}

bool CircleCollider2D::Contains(Vector2 world) const {
  const Vector2 d = world - worldCenter();
  const float r = worldRadius();
  return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace Engine
