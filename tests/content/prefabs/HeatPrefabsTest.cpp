#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/heat/ActionIcePack.h"
#include "game/tools/heat/IcePackManager.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

// Three swellings; the first two lie close enough for one touch of the pack to take both.
constexpr const char* kSwellings =
    R"({"points": [[380, 600], [400, 610], [640, 560]], "distanceCheck": 0.4})";
constexpr int kIcePackStep = 2;  // PINK_HAIR's ice pack

class HeatPrefabsTest : public PrefabTestWorld {
 protected:
  ActionIcePack& IcePack(const char* entry = kSwellings) {
    controller->typeLevel = TypeLevel::PINK_HAIR;
    return dynamic_cast<ActionIcePack&>(Build("actionIcePack", entry));
  }
  void EnterStep(int step) {
    controller->numNow = step - 1;
    controller->NextEnter();
    ASSERT_EQ(controller->numNow, step);
  }
  static int SwellingsShown(const IcePackManager& manager) {
    int shown = 0;
    for (const auto& swelling : manager.spriteBotox) shown += swelling->gameObject().activeInHierarchy();
    return shown;
  }
};

TEST_F(HeatPrefabsTest, IcePackFollowingItsTargetsTakesDownEverySwellingAndHandsOverOnce) {
  ActionIcePack& pack = IcePack();
  const IcePackManager& manager = *pack.IcePackManager;
  ASSERT_EQ(manager.spriteBotox.size(), 3u);
  EXPECT_EQ(SwellingsShown(manager), 3);
  EnterStep(kIcePackStep);

  EXPECT_GE(FollowTargets(pack, kIcePackStep, 30), 0) << "the step reached its goal and handed over";
  EXPECT_EQ(controller->numNow, kIcePackStep + 1);
  EXPECT_EQ(SwellingsShown(manager), 0);
  EXPECT_TRUE(pack.PendingTargets().empty());
  EXPECT_FALSE(pack.isStartUpdate);
  EXPECT_FALSE(ToolPlaying()) << "the pack's hum stops with the step";
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_EQ(controller->numNow, kIcePackStep + 1) << "the level went on once";
}

TEST_F(HeatPrefabsTest, IcePackTakesEverySwellingInReachAtOnceAndHumsOnlyWhileHeld) {
  ActionIcePack& pack = IcePack();
  IcePackManager& manager = *pack.IcePackManager;
  EnterStep(kIcePackStep);
  Run(ActionBase::kFramingSeconds + Content::ToolObject::kEntranceSeconds + 0.1f);
  ASSERT_TRUE(pack.isStartUpdate);

  Press(pack);
  EXPECT_TRUE(ToolPlaying()) << "it hums while held";
  manager.CheckObject(manager.pointsCheck[0]->position());
  EXPECT_EQ(manager.isCheckDone, (std::vector<bool>{true, true, false})) << "both close swellings taken";
  EXPECT_EQ(pack.PendingTargets().size(), 1u);
  Lift();
  EXPECT_FALSE(ToolPlaying()) << "and is quiet when let go";
  Run(TreatmentSpots::kFadeSeconds + 0.1f);
  EXPECT_EQ(manager.intCheck, 2);
  EXPECT_EQ(SwellingsShown(manager), 1);
  EXPECT_FALSE(pack.IsGoalReached());
  EXPECT_EQ(controller->numNow, kIcePackStep);
}

TEST_F(HeatPrefabsTest, ResumedPastTheIcePackNoSwellingIsLeft) {
  ActionIcePack& pack = IcePack();
  pack.EndAction();
  EXPECT_EQ(SwellingsShown(*pack.IcePackManager), 0);
}

struct BadEntry {
  const char* name;
  const char* field;
  const char* entry;
  const char* fault;  // part of the message
};
void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.name; }

class HeatPrefabsBadEntryTest : public PrefabTestWorld, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(HeatPrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  const BadEntry& c = GetParam();
  ExpectRefused(c.field, c.entry, c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HeatPrefabsBadEntryTest,
    ::testing::Values(BadEntry{"IcePackWithoutSwellings", "actionIcePack", "{}", "at least one point"},
                      BadEntry{"IcePackPicturesNotPerPoint", "actionIcePack",
                               R"({"points": [[1, 1], [2, 2], [3, 3]], "layers": ["swelling", "swelling"]})",
                               "one per point"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tessel::Testing
