#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {

// A fresh world per case with the log captured, stepped at 60 frames a second.
class UtilTestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  void StepFor(float seconds) {
    for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames)
      world.Step(kFrame);
  }

  // An object whose component T is wired by `setup` before it wakes, as a scene builder does it.
  template <class T, class Setup>
  T& Make(const char* name, Setup setup, Engine::GameObject* parent = nullptr) {
    Engine::World::BuildScope scope(world);
    T& component = Engine::GameObject::Create(name, parent).AddComponent<T>();
    setup(component);
    return component;
  }

  LogCapture logs;
  Engine::World world;
};

// Angles equal as turns, whatever whole turns lie between them.
inline ::testing::AssertionResult SameAngle(float expected, float actual, float tolerance = 0.05f) {
  float d = std::fmod(actual - expected, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  if (std::fabs(d) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not the angle " << expected;
}

inline ::testing::AssertionResult SameAngles(Engine::Vector3 expected, Engine::Vector3 actual,
                                             float tolerance = 0.05f) {
  for (int axis = 0; axis < 3; ++axis) {
    const float e = axis == 0 ? expected.x : axis == 1 ? expected.y : expected.z;
    const float a = axis == 0 ? actual.x : axis == 1 ? actual.y : actual.z;
    if (!SameAngle(e, a, tolerance))
      return ::testing::AssertionFailure() << "axis "
                                           << "xyz"[axis] << ": " << a << " is not the angle " << e;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace Tessel::Testing
