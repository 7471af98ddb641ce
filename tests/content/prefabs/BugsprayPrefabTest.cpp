/*
 * Plays the bug spray tool in a small test level: built from a JSON entry, brought in, dragged
 * over its bugs and sent away again. The fixture puts the spray into the controller's comb slot,
 * so the script's step 2 picks it up like any other tool. The tests cover a full play-through,
 * ending an unplayed step, and an entry that lacks its points.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "content/levels/prefabs/hair/HairPrefabs.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/hair/ActionBugspray.h"
#include "game/tools/hair/CheckBrushHair.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::HairPrefabs;
using Content::ToolEntry;
using Content::ToolObject;
using Content::ToolPrefabs;

// No level's script uses the bug spray, so the test wires it where a comb would go (SANTA step 2).
class BugsprayPrefabTest : public PrefabTestWorld {
 protected:
  // Builds through the registered prefab, so the same path as level data is tested. The cast is to
  // a reference and throws if the prefab yields another kind of tool.
  ActionBugspray& BuildSpray(const char* entry) {
    const ToolPrefabs::Prefab* prefab = ToolPrefabs::Find(HairPrefabs::kBugsprayPrefab);
    if (!prefab) throw std::runtime_error("the bug spray has no prefab");
    ActionBase& tool =
        (*prefab)(context, ToolEntry::FromJson(HairPrefabs::kBugsprayPrefab, nlohmann::json::parse(entry)));
    controller->actionBrushHairs = &tool;
    return dynamic_cast<ActionBugspray&>(tool);
  }
  // Counts by activeInHierarchy, so a bug also drops out when one of its parents is hidden.
  static int BugsInView(const CheckBrushHair& bugs) {
    int shown = 0;
    for (const auto& bug : bugs.CreateBots) shown += bug->gameObject().activeInHierarchy() ? 1 : 0;
    return shown;
  }
};

// Each point places one bug, hence the counts of three in the tests below.
constexpr const char* kEntry = R"({"points": [[420, 500], [580, 520], [500, 700]], "distanceCheck": 0.5})";

TEST_F(BugsprayPrefabTest, APointerFollowingItsTargetsSpraysEveryBugOffAndEndsTheStep) {
  ActionBugspray& spray = BuildSpray(kEntry);
  controller->typeLevel = TypeLevel::SANTA;
  // NextEnter moves on to the following step, so 1 here enters step 2.
  controller->numNow = 1;
  controller->NextEnter();
  // Camera framing first, then the entrance with half its length to spare.
  Run(ActionBase::kFramingSeconds + 1.5f * ToolObject::kEntranceSeconds);
  ASSERT_TRUE(spray.isStartUpdate) << "its entrance starts touch";
  EXPECT_FALSE(spray.IsGoalReached()) << "no bug leaves before the spray reaches it";
  ASSERT_EQ(spray.PendingTargets().size(), 3u);
  std::vector<Engine::Vector3> sitting;
  // Kept before the spray moves, to measure at the end how far each bug went.
  for (const auto& bug : spray.checkBrushHair->CreateBots) sitting.push_back(bug->transform().position());

  // Dragging the tool to where it already is puts the finger down without reaching a bug.
  Drag(spray, {spray.ObjectUpdate->position()});
  EXPECT_TRUE(ToolPlaying()) << "the comb's sound while the finger is down";
  EXPECT_EQ(tool->clip ? tool->clip->Name() : "", "AudioCoToc");
  Lift();
  Run(frame);
  EXPECT_FALSE(ToolPlaying());

  EXPECT_GE(FollowTargets(spray, 2, 20), 0) << "goal reached and the step handed over";
  EXPECT_TRUE(spray.IsGoalReached());
  // Entered as step 2, so 3 means one handover; a double one would give 4.
  EXPECT_EQ(controller->numNow, 3) << "the level went on once";
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_FALSE(spray.ObjectUpdate->gameObject().activeSelf()) << "the exit slide took it away";
  for (std::size_t i = 0; i < sitting.size(); ++i)
    EXPECT_GT(
        Engine::Vector3::Distance(spray.checkBrushHair->CreateBots[i]->transform().position(), sitting[i]), 1)
        << "bug " << i << " flew off";
}

TEST_F(BugsprayPrefabTest, AResumedLevelPutsNothingBack) {
  ActionBugspray& spray = BuildSpray(kEntry);
  // Ended without having been played: the three bugs must still sit there, and the step must not
  // count as done.
  spray.EndAction();
  Run(1);
  EXPECT_EQ(BugsInView(*spray.checkBrushHair), 3);
  EXPECT_FALSE(spray.checkBrushHair->isFullDone);
}

TEST_F(BugsprayPrefabTest, AnEntryWithoutBugsIsRefusedNamingTheField) {
  const ToolPrefabs::Prefab* prefab = ToolPrefabs::Find(HairPrefabs::kBugsprayPrefab);
  ASSERT_NE(prefab, nullptr);
  try {
    (*prefab)(context, ToolEntry::FromJson(HairPrefabs::kBugsprayPrefab, nlohmann::json::parse("{}")));
    // Reached only if the prefab accepted the empty entry; the expected path jumps to the catch.
    ADD_FAILURE() << "built without bugs";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(HairPrefabs::kBugsprayPrefab), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Tessel::Testing
