#include "game/util/TransformAngles.h"

namespace Tessel::Utilities {

Engine::Vector3 TransformAngles::EulerAngles(const Engine::Transform& t) {
  return {t.localEulerAngles.x, t.localEulerAngles.y, t.rotationZ()};
}

void TransformAngles::SetEulerAngles(Engine::Transform& t, Engine::Vector3 degrees) {
  t.localEulerAngles.x = degrees.x;
  t.localEulerAngles.y = degrees.y;
  t.SetRotationZ(degrees.z);
}

Quaternion TransformAngles::Rotation(const Engine::Transform& t, bool local) {
  return Quaternion::Euler(local ? t.localEulerAngles : EulerAngles(t));
}

void TransformAngles::SetRotation(Engine::Transform& t, const Quaternion& rotation, bool local) {
  if (local)
    t.localEulerAngles = rotation.eulerAngles();
  else
    SetEulerAngles(t, rotation.eulerAngles());
}

}  // namespace Tessel::Utilities
