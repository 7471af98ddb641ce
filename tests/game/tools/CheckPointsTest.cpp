/*
 * Checks how a set of points is ticked off by touches. CheckFullPoints flags the points within
 * distanceCheck of a touch and counts each one once in intCheck, and isFullDone turns true when no
 * existing point is left. Flags and count build up over calls until ResetCheckPoint clears them,
 * so the table test resets before each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/tools/common/CheckPoints.h"

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Tessel::CheckPoints;

namespace {

// Points on a line at x = 0, 1, 2, 3 with a hit radius of 1; the last one sits at z = 5 to show
// that depth does not count.
class CheckPointsTest : public ::testing::Test {
 protected:
  CheckPointsTest() {
    checks = &GameObject::Create("Checks").AddComponent<CheckPoints>();
    checks->distanceCheck = 1;
    for (float x : {0.f, 1.f, 2.f, 3.f}) {
      // The points are children of the set's object in list order, which lets a later test find
      // the fourth one as child 3.
      GameObject& point = GameObject::Create("Point", &checks->gameObject());
      point.transform().SetPosition({x, 0, x == 3 ? 5.f : 0.f});
      checks->pointsCheck.emplace_back(&point.transform());
    }
  }
  std::vector<bool> Flags() const { return checks->isCheckDone; }

  // Members are built before the constructor body runs, so the world exists when the points are
  // created.
  Engine::World world;
  CheckPoints* checks = nullptr;
};

struct TouchCase {
  const char* name;
  std::vector<Vector2> touches;
  // One flag per point in list order, after the last touch of the case.
  std::vector<bool> hit;
  bool full;
};

TEST_F(CheckPointsTest, TouchesHitEveryPointInRange) {
  // The radius is inclusive: a touch at (1, 0) is 1, 0, 1 and 2 away from the points and hits the
  // first three. For the touch at (3, 0), the last point would be 5 away if depth counted.
  const TouchCase cases[] = {
      {"far away hits nothing", {{10, 10}}, {false, false, false, false}, false},
      {"between two points hits both", {{0.5f, 0}}, {true, true, false, false}, false},
      {"exactly at the radius counts", {{2, 1}}, {false, false, true, false}, false},
      {"just beyond the radius does not", {{2, 1.01f}}, {false, false, false, false}, false},
      {"depth of a point is ignored", {{3, 0}}, {false, false, true, true}, false},
      {"three in one call", {{1, 0}}, {true, true, true, false}, false},
      {"a sweep finishes the set", {{1, 0}, {3, 0}}, {true, true, true, true}, true},
      {"touching again does not count twice", {{0, 0}, {0, 0}, {0.2f, 0}}, {true, true, false, false}, false},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    checks->ResetCheckPoint();
    for (Vector2 touch : c.touches) checks->CheckFullPoints(touch);
    EXPECT_EQ(Flags(), c.hit);
    int hits = 0;
    // Each true adds 1, giving the count that intCheck must match.
    for (bool h : c.hit) hits += h;
    EXPECT_EQ(checks->intCheck, hits);
    EXPECT_EQ(checks->isFullDone, c.full);
  }
}

TEST_F(CheckPointsTest, ResetClearsAFinishedSet) {
  checks->CheckFullPoints({0.5f, 0});
  // 2.5 lies within reach of the points at 2 and 3, which completes the pair at 0 and 1 from the
  // call before.
  checks->CheckFullPoints({2.5f, 0});
  ASSERT_TRUE(checks->isFullDone);
  checks->ResetCheckPoint();
  EXPECT_EQ(Flags(), std::vector<bool>(4, false));
  EXPECT_EQ(checks->intCheck, 0);
  EXPECT_FALSE(checks->isFullDone);
  checks->CheckFullPoints({0, 0});
  EXPECT_EQ(checks->intCheck, 2) << "points count again after a reset";
}

TEST_F(CheckPointsTest, AMissingPointDoesNotHoldTheStep) {
  // The entry stays in pointsCheck while its object is gone, so there are still four flags.
  world.DestroyImmediate(&checks->gameObject().transform().GetChild(3)->gameObject());
  checks->CheckFullPoints({0.5f, 0});
  EXPECT_FALSE(checks->isFullDone);
  // Touches the point at 1 again, which adds nothing, and the one at 2, which makes 3. The missing
  // point keeps its false flag, so a full set need not have every flag true.
  checks->CheckFullPoints({2, 0});
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(checks->intCheck, 3);
  EXPECT_TRUE(checks->isFullDone) << "every point still in the scene was passed";
}

}  // namespace
