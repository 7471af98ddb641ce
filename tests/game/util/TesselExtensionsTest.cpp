#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/util/Quaternion.h"
#include "game/util/TesselExtensions.h"
#include "tests/game/util/UtilTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Utilities::Quaternion;
using Utilities::TesselExtensions;

struct SetCase {
  std::optional<float> x, y, z;
  Vector3 expected;
};

TEST(TesselExtensionsTest, SetReplacesOnlyTheGivenComponents) {
  const Vector3 v{1, 2, 3};
  const SetCase cases[] = {
      {std::nullopt, 5, std::nullopt, {1, 5, 3}}, {std::nullopt, std::nullopt, std::nullopt, {1, 2, 3}},
      {-1, std::nullopt, 0, {-1, 2, 0}},          {7, 8, 9, {7, 8, 9}},
      {0, std::nullopt, std::nullopt, {0, 2, 3}},  // zero is a value, not "not given"
  };
  for (const SetCase& c : cases) EXPECT_EQ(TesselExtensions::Set(v, c.x, c.y, c.z), c.expected);
  EXPECT_EQ(TesselExtensions::Set(v, std::nullopt, 5), Vector3(1, 5, 3))
      << "the later arguments may be left out";
}

TEST(TesselExtensionsTest, ToVectorXZLiftsAGroundPointIntoTheGroundPlane) {
  EXPECT_EQ(TesselExtensions::ToVectorXZ({3, -4}), Vector3(3, 0, -4));
  EXPECT_EQ(TesselExtensions::ToVectorXZ({0, 0}), Vector3(0, 0, 0));
}

// ----- the rotations behind the pose behaviours -----

TEST(QuaternionTest, EulerAnglesComeBackAsTheSameRotation) {
  const Vector3 angles[] = {{0, 0, 0},    {0, 120, 0},    {30, 0, 0},  {0, 0, 200},
                            {45, 60, 75}, {-30, 10, 350}, {89, 20, 5}, {90, 40, 0}};
  for (const Vector3& a : angles) {
    const Quaternion q = Quaternion::Euler(a);
    const Quaternion again = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, again), 0.05f) << a.x << "," << a.y << "," << a.z;
    const Vector3 e = q.eulerAngles();
    for (float c : {e.x, e.y, e.z}) {
      EXPECT_GE(c, 0);
      EXPECT_LT(c, 360);
    }
  }
  EXPECT_TRUE(SameAngles({45, 60, 75}, Quaternion::Euler({45, 60, 75}).eulerAngles()));
}

TEST(QuaternionTest, TurnsVectorsTheWayTheAnglesSay) {
  struct Turn {
    Vector3 angles, in, out;
  };
  const Turn turns[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw: forward swings to the right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch: forward tips down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right turns to up, as on screen
      {{0, 0, 90}, {0, 0, 1}, {0, 0, 1}},   // roll leaves forward alone
  };
  for (const Turn& t : turns) {
    const Vector3 got = Quaternion::Euler(t.angles) * t.in;
    EXPECT_NEAR(got.x, t.out.x, 1e-5f);
    EXPECT_NEAR(got.y, t.out.y, 1e-5f);
    EXPECT_NEAR(got.z, t.out.z, 1e-5f);
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUp) {
  const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 1}, {-3, 2, -1}, {0, 1, 0}};
  for (const Vector3& d : directions) {
    const Quaternion q = Quaternion::LookRotation(d);
    const Vector3 forward = q * Vector3{0, 0, 1};
    const Vector3 unit = d / d.Length();
    EXPECT_NEAR(forward.x, unit.x, 1e-5f);
    EXPECT_NEAR(forward.y, unit.y, 1e-5f);
    EXPECT_NEAR(forward.z, unit.z, 1e-5f);
    EXPECT_NEAR((q * Vector3{1, 0, 0}).y, 0, 1e-5f) << "no roll: the right axis stays level";
  }
  EXPECT_EQ(Quaternion::Angle(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity()), 0);
}

}  // namespace
}  // namespace Tessel::Testing
