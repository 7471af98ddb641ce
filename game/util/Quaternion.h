#pragma once

#include "engine/core/Math.h"

namespace Tessel::Utilities {

// A 3D rotation, for the few behaviours that keep whole rotations (preset poses, facing the
// camera). Euler angles are in degrees and follow the phone engines' convention: a rotation
// turns about z first, then x, then y; +z is forward and +y is up.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion Identity() { return {}; }
  static Quaternion Euler(Engine::Vector3 degrees);
  // The rotation whose forward axis points along `forward` with its up axis as close to `up`
  // as it can be; the identity for a zero forward.
  static Quaternion LookRotation(Engine::Vector3 forward, Engine::Vector3 up = {0, 1, 0});
  // The smallest angle in degrees that turns a into b.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Angles in [0, 360) that make the same rotation.
  Engine::Vector3 eulerAngles() const;
  Quaternion operator*(const Quaternion& o) const;
  Engine::Vector3 operator*(Engine::Vector3 v) const;  // v turned by this rotation
};

}  // namespace Tessel::Utilities
