#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/EnabledList.h"

namespace Engine {

// A 2D shape on an object for point queries (no simulation). It follows the object's world
// position, rotation and scale; `offset` is in the object's local space.
class Collider2D : public Component {
 public:
  Vector2 offset;

  // Whether the world point is inside; always false while inactive or disabled.
  bool OverlapPoint(Vector2 world) const;
  virtual Bounds bounds() const = 0;

  uint64_t creationSerial() const { return serial; }

 protected:
  Collider2D();
  virtual bool Contains(Vector2 world) const = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial;
  EnabledList<Collider2D>::Membership membership;
};

}  // namespace Engine
