/*
 * Builds the suture tool from entries that describe cuts as lists of points, then traces those
 * cuts with a simulated finger. Scar() enters the tool as the current step, CutPoints and
 * PendingTargets supply the places to touch, and Stroke plays one press, its moves and the
 * release. The tests then compare the stitched flag of each cut, the objects shown for cut and
 * stitched skin, and the step number of the level. The resume test skips all this and calls
 * EndAction directly, and a table of unusable entries closes the file.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/tools/suture/ActionScar.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

// Two cuts on the cheeks, each traced from left to right.
constexpr const char* kCuts =
    R"({"extra": {"cuts": [[[300, 560], [350, 580], [400, 600]], [[600, 600], [650, 580], [700, 560]]]},
        "distanceCheck": 0.25})";
constexpr int kScarStep = 5;  // CLOWN's suture

// A cut has the same index in checkPoints, isCheckBools, objTurnOn and objTurnOff, and the tests
// rely on that.
class SuturePrefabsTest : public PrefabTestWorld {
 protected:
  // The order matters: the tool is built and the zoom state matched before NextEnter, which enters
  // the step with whatever is set by then.
  ActionScar& Scar(const char* entry = kCuts) {
    controller->typeLevel = TypeLevel::CLOWN;
    auto& scar = dynamic_cast<ActionScar&>(Build("actionScar", entry));
    controller->isZoomOut = scar.isZoomOut;  // no zoom: the step takes touch at once
    // Set to 4, so that NextEnter moves on to step 5.
    controller->numNow = kScarStep - 1;
    controller->NextEnter();
    return scar;
  }
  // World positions in the order of tracing, read once; the returned list does not follow later
  // movement.
  std::vector<Engine::Vector3> CutPoints(const ActionScar& scar, int cut) const {
    std::vector<Engine::Vector3> points;
    for (const auto& point : scar.checkPoints[cut]->pointsCheck) points.push_back(point->position());
    return points;
  }
  // One stroke of the finger through the points.
  void Stroke(const std::vector<Engine::Vector3>& through) {
    // Needs at least one point. The finger goes down on the first point and then moves to it
    // again, so a cut of three points takes four frames before the release.
    world->input.Queue(Engine::Input::PointerKind::Down, Screen(through.front()));
    Run(frame);
    for (const Engine::Vector3& at : through) {
      world->input.Queue(Engine::Input::PointerKind::Move, Screen(at));
      Run(frame);
    }
    Lift();
  }
  // Adds 1 for each active object. The references are used without a null test, so each has to
  // point to an object.
  static int Shown(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
    int n = 0;
    for (const auto& object : objects) n += object->activeInHierarchy();
    return n;
  }
};

// As the autoplay bot plays a step: one stroke through every pending point, in order.
TEST_F(SuturePrefabsTest, FollowingItsTargetsStitchesEveryCutAndHandsOverOnce) {
  ActionScar& scar = Scar();
  ASSERT_EQ(controller->numNow, kScarStep);
  ASSERT_TRUE(scar.isStartUpdate);
  int strokes = 0;
  // The cap of five strokes ends the loop even if a cut never gets stitched; the count check below
  // then fails instead of the test hanging.
  for (; strokes < 5 && controller->numNow == kScarStep; ++strokes) {
    // Stroke reads the first point of its list, so an empty list has to stop the test here.
    ASSERT_FALSE(scar.PendingTargets().empty());
    Stroke(scar.PendingTargets());
  }
  // PendingTargets offers one cut at a time: the first stroke closes cut 0, the second closes cut
  // 1, and the step number leaves 5 with the count at 2.
  EXPECT_EQ(strokes, 2) << "one stroke per cut";
  EXPECT_EQ(scar.isCheckBools, (std::vector<bool>{true, true}));
  EXPECT_EQ(Shown(scar.objTurnOn), 2);
  EXPECT_EQ(Shown(scar.objTurnOff), 0);
  EXPECT_EQ(controller->numNow, kScarStep + 1);
  Run(1);
  EXPECT_EQ(controller->numNow, kScarStep + 1) << "the level went on once";
}

TEST_F(SuturePrefabsTest, AHalfTracedCutIsResetAtReleaseAndAStitchedCutStaysStitched) {
  ActionScar& scar = Scar();
  const std::vector<Engine::Vector3> first = CutPoints(scar, 0);
  // Two of the three points, so the release comes before the cut is complete.
  Stroke({first[0], first[1]});
  EXPECT_FALSE(scar.isCheckBools[0]);
  // Three pending points, not the one that was left over, show that the progress of the first two
  // is dropped.
  EXPECT_EQ(scar.PendingTargets().size(), 3u) << "the half-traced cut starts again";
  EXPECT_EQ(scar.checkPoints[0]->intCheck, 0);

  Stroke(first);
  EXPECT_TRUE(scar.isCheckBools[0]);
  EXPECT_TRUE(scar.objTurnOn[0]->activeInHierarchy());
  EXPECT_FALSE(scar.objTurnOff[0]->activeInHierarchy());
  const std::vector<Engine::Vector3> second = CutPoints(scar, 1);
  EXPECT_EQ(scar.PendingTargets(), second) << "next, the other cut";
  // Touches one point of the second cut and lets go. That resets the unfinished cut at release,
  // and the finished one must not be reset with it.
  Stroke({second[0]});
  EXPECT_TRUE(scar.isCheckBools[0]) << "a later stroke does not undo it";
  EXPECT_EQ(controller->numNow, kScarStep);
}

TEST_F(SuturePrefabsTest, OneStrokeMayStitchBothCutsAndEachStrokeHasItsOwnLine) {
  ActionScar& scar = Scar();
  std::vector<Engine::Vector3> both = CutPoints(scar, 0);
  for (const auto& point : CutPoints(scar, 1)) both.push_back(point);
  // Stroke is not used because it lifts the finger at the end, while the line and the sound have
  // to be checked with the finger still down.
  world->input.Queue(Engine::Input::PointerKind::Down, Screen(both.front()));
  Run(frame);
  for (const Engine::Vector3& at : both) {
    world->input.Queue(Engine::Input::PointerKind::Move, Screen(at));
    Run(frame);
  }
  ASSERT_TRUE(scar.currentLineRenderer) << "a line follows the finger";
  // The six points of both cuts ask for at least six positions; the line may hold more.
  EXPECT_GE(scar.currentLineRenderer->positionCount(), static_cast<int>(both.size()));
  EXPECT_TRUE(ToolPlaying()) << "the thread scratches while drawing";
  Lift();
  EXPECT_FALSE(scar.currentLineRenderer);
  EXPECT_FALSE(ToolPlaying());
  EXPECT_EQ(scar.isCheckBools, (std::vector<bool>{true, true}));
  EXPECT_EQ(controller->numNow, kScarStep + 1);
}

// Both tools are built without entering the step. The second takes over the controller's field,
// but each is checked through its own reference.
TEST_F(SuturePrefabsTest, ResumedPastTheSutureEveryCutShowsStitchedOnlyWhenAsked) {
  controller->typeLevel = TypeLevel::CLOWN;
  auto& stitched = dynamic_cast<ActionScar&>(Build("actionScar", kCuts));
  stitched.EndAction();
  EXPECT_EQ(Shown(stitched.objTurnOn), 2);
  EXPECT_EQ(Shown(stitched.objTurnOff), 0);
  // This entry gives its trace in `points` instead of `cuts`, and with isTurnOn off EndAction must
  // show no stitched look.
  auto& open = dynamic_cast<ActionScar&>(
      Build("actionScar", R"({"points": [[300, 560], [400, 600]], "extra": {"isTurnOn": false}})"));
  open.EndAction();
  EXPECT_EQ(Shown(open.objTurnOn), 0);
}

// Has no field name, unlike PrefabBadEntry, because each row is an entry for actionScar.
struct BadSutureEntry {
  const char* name;
  const char* entry;
  const char* fault;  // part of the message
};
void PrintTo(const BadSutureEntry& c, std::ostream* os) { *os << c.name; }

class SuturePrefabsBadEntryTest : public PrefabTestWorld,
                                  public ::testing::WithParamInterface<BadSutureEntry> {};

TEST_P(SuturePrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  ExpectRefused("actionScar", GetParam().entry, GetParam().fault);
}

// The rows go from no cut at all down to the shape of a single point: a cut needs two points, a
// point needs two numbers, and a custom look needs both of its layers, where OneLook gives just
// one.
INSTANTIATE_TEST_SUITE_P(
    Entries, SuturePrefabsBadEntryTest,
    ::testing::Values(
        BadSutureEntry{"NoCut", "{}", "at least one point"},
        BadSutureEntry{"CutsNotAList", R"({"extra": {"cuts": 3}})", "extra 'cuts' is a list of cuts"},
        BadSutureEntry{"ACutOfOnePoint", R"({"extra": {"cuts": [[[1, 1]]]}})", "at least 2 points"},
        BadSutureEntry{"APointNotXY", R"({"extra": {"cuts": [[[1, 1], [2]]]}})", "list of [x, y]"},
        BadSutureEntry{"OneLook", R"({"points": [[1, 1], [2, 2]], "layers": ["scar_cut"]})",
                       "needs 2 character layer(s)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tessel::Testing
