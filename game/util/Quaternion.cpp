#include "game/util/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Tessel::Utilities {

using Engine::Vector3;

namespace {

Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Normalized(Vector3 v) {
  const float length = v.Length();
  return length > 1e-6f ? v / length : Vector3{};
}

Quaternion AxisTurn(Vector3 axis, float degrees) {
  const float half = degrees * Engine::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

float Positive(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d >= 360.0f ? 0.0f : d;
}

// From an orthonormal basis (the rotated x, y and z axes as columns).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m11 = up.y, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q.w = 0.25f * s;
    q.x = (up.z - forward.y) / s;
    q.y = (forward.x - right.z) / s;
    q.z = (right.y - up.x) / s;
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q.w = (up.z - forward.y) / s;
    q.x = 0.25f * s;
    q.y = (up.x + right.y) / s;
    q.z = (forward.x + right.z) / s;
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q.w = (forward.x - right.z) / s;
    q.x = (up.x + right.y) / s;
    q.y = 0.25f * s;
    q.z = (forward.y + up.z) / s;
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q.w = (right.y - up.x) / s;
    q.x = (forward.x + right.z) / s;
    q.y = (forward.y + up.z) / s;
    q.z = 0.25f * s;
  }
  return q;
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AxisTurn({0, 1, 0}, degrees.y) * AxisTurn({1, 0, 0}, degrees.x) * AxisTurn({0, 0, 1}, degrees.z);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = Normalized(forward);
  if (f == Vector3{}) return Identity();
  Vector3 right = Normalized(Cross(up, f));
  if (right == Vector3{}) {
    // Looking straight along `up`: keep the world's x axis as right, or z if x is the forward.
    const Vector3 hint = std::fabs(f.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
    right = Normalized(hint - f * Dot(hint, f));
  }
  return FromBasis(right, Cross(f, right), f);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The turn from a to b, measured by atan2 so that tiny angles keep their precision.
  const Quaternion d = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
  const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::atan2(sine, std::fabs(d.w)) * Engine::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  // Rows of the rotation matrix that the z-x-y order reads its angles from.
  const float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
  const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
  const float m12 = 2 * (y * z - w * x);
  const float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
  const float sinX = std::clamp(-m12, -1.0f, 1.0f);
  const float ax = std::asin(sinX);
  if (std::fabs(sinX) > 0.9999f) {  // gimbal lock: fold the z turn into y
    return {Positive(ax * Engine::Rad2Deg), Positive(std::atan2(-m20, m00) * Engine::Rad2Deg), 0};
  }
  return {Positive(ax * Engine::Rad2Deg), Positive(std::atan2(m02, m22) * Engine::Rad2Deg),
          Positive(std::atan2(m10, m11) * Engine::Rad2Deg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 axis{x, y, z};
  const Vector3 t = Cross(axis, v) * 2.0f;
  return v + t * w + Cross(axis, t);
}

}  // namespace Tessel::Utilities
