#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Collider2D;

// Point queries over the current world's active, enabled 2D colliders. "Topmost" is the one
// nearest the camera (lowest world z); at equal z, the one whose object's renderer draws
// later; then the one created later.
class Physics2D {
 public:
  static Collider2D* OverlapPoint(Vector2 world);                  // topmost, or null
  static std::vector<Collider2D*> OverlapPointAll(Vector2 world);  // topmost first
};

}  // namespace Engine
