#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle of `radius` about `offset` in the object's local space. It stays a circle under
// non-uniform scale: its world radius is the radius times the larger absolute scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Vector2 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;

 protected:
  bool Contains(Vector2 world) const override;
};

}  // namespace Engine
