#pragma once

#include <array>

#include "engine/physics/Collider2D.h"

namespace Engine {

// A rectangle of `size` centred on `offset` in the object's local space; rotated, scaled and
// sheared with the object, so in the world it is a parallelogram.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

  Bounds bounds() const override;
  // World corners: bottom left, bottom right, top left.
  std::array<Vector2, 3> WorldCorners() const;

 protected:
  bool Contains(Vector2 world) const override;
};

}  // namespace Engine
