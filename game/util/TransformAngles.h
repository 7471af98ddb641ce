#pragma once

#include "engine/core/Transform.h"
#include "game/util/Quaternion.h"

namespace Tessel::Utilities {

// Whole 3D rotations of a transform. The engine composes rotations about z only, so an
// object's world angle about z is its own plus its parents', while its x and y angles are its
// own in the world too.
class TransformAngles {
 public:
  static Engine::Vector3 EulerAngles(const Engine::Transform& t);  // world
  static void SetEulerAngles(Engine::Transform& t, Engine::Vector3 degrees);
  static Quaternion Rotation(const Engine::Transform& t, bool local);
  static void SetRotation(Engine::Transform& t, const Quaternion& rotation, bool local);
};

}  // namespace Tessel::Utilities
