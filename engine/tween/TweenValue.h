#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

// The kinds of value a tween can drive.
enum class TweenValueType : uint8_t { Float, Int, Vector2, Vector3, Color };

inline const char* TweenValueTypeName(TweenValueType type) {
  switch (type) {
    case TweenValueType::Float:
      return "float";
    case TweenValueType::Int:
      return "int";
    case TweenValueType::Vector2:
      return "Vector2";
    case TweenValueType::Vector3:
      return "Vector3";
    case TweenValueType::Color:
      return "Color";
  }
  return "?";
}

// Any tweened value, packed as up to four floats so that every kind interpolates the same way.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};

  TweenValue operator+(const TweenValue& o) const {
    return {{v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2], v[3] + o.v[3]}};
  }
  TweenValue operator-(const TweenValue& o) const {
    return {{v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2], v[3] - o.v[3]}};
  }
  TweenValue operator*(float s) const { return {{v[0] * s, v[1] * s, v[2] * s, v[3] * s}}; }
};

// Packing of each supported type; To<T> and ChangeValues<T> accept exactly these.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  static constexpr TweenValueType type = TweenValueType::Float;
  static TweenValue Pack(float x) { return {{x, 0, 0, 0}}; }
  static float Unpack(const TweenValue& p) { return p.v[0]; }
};
template <>
struct TweenTraits<int> {
  static constexpr TweenValueType type = TweenValueType::Int;
  static TweenValue Pack(int x) { return {{static_cast<float>(x), 0, 0, 0}}; }
  static int Unpack(const TweenValue& p) { return static_cast<int>(std::lround(p.v[0])); }
};
template <>
struct TweenTraits<Vector2> {
  static constexpr TweenValueType type = TweenValueType::Vector2;
  static TweenValue Pack(Vector2 x) { return {{x.x, x.y, 0, 0}}; }
  static Vector2 Unpack(const TweenValue& p) { return {p.v[0], p.v[1]}; }
};
template <>
struct TweenTraits<Vector3> {
  static constexpr TweenValueType type = TweenValueType::Vector3;
  static TweenValue Pack(Vector3 x) { return {{x.x, x.y, x.z, 0}}; }
  static Vector3 Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2]}; }
};
template <>
struct TweenTraits<Color> {
  static constexpr TweenValueType type = TweenValueType::Color;
  static TweenValue Pack(Color x) { return {{x.r, x.g, x.b, x.a}}; }
  static Color Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};

}  // namespace Engine
