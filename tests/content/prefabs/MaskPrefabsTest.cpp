/*
 * Plays the making and removal of a face mask as two steps in a row that share one scratch mask: a
 * brush paints it, the character rests, and a pad wipes it off. The world builds a character with
 * pimples, and each tool is made from JSON and put in the controller's slot for its field. The
 * painting tool has to be built before the wiping one, which takes over its mask. Further tests
 * jump straight to the finished state of both steps and check that unusable entries are refused
 * with a telling message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/ToolEntry.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "game/level/ToolTable.h"
#include "game/tools/masks/ActionCleanMask.h"
#include "game/tools/masks/ActionMask.h"
#include "game/tools/masks/ActionMaskOnly.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::CharacterRig;
using Content::ToolEntry;
using Engine::ScratchMask;
using Engine::Vector3;

// A dark-skinned character: the masks must read on her as well.
const Engine::ArtLibrary::Parameters kMaskLook{
    {"skin", "#8a5636"}, {"skinShade", "#5c3520"}, {"hair", "#2e2422"},       {"hairShade", "#141010"},
    {"eyes", "#6e3f1c"}, {"outfit", "#3cc4b4"},    {"outfitShade", "#1e8c84"}};

// The same four points as in the painting entries below, so the pad is led over the ground the
// brush has covered.
constexpr const char* kWipe =
    R"({"points": [[400, 330], [360, 580], [640, 580], [500, 680]], "distanceCheck": 0.7})";

// A level built from data: a character with pimples off the world origin, the painting tool of
// the case, and the pad that wipes its mask off at the next step.
struct MaskCase {
  const char* name;
  const char* field;
  TypeLevel level;
  int step;  // the painting step; the wiping step follows it
  const char* entry;
};
// Lets GoogleTest name the case in its output instead of dumping the bytes of the struct.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskPrefabsWorld : public ToolTestWorld {
 protected:
  MaskPrefabsWorld() : rig(CharacterRig::Create("Character", {0.5f, 1.5f, 0}, kMaskLook)) {
    // The tools' layer has the higher order, so brush and pad are drawn over the character.
    Engine::SortingLayers::Current().Add(CharacterRig::kLayer, 0);
    Engine::SortingLayers::Current().Add("Tool", 10);
    tools = &Engine::GameObject::Create("Tools");
    pimples = &rig.AddLayer("pimples").gameObject();
    // The relaxation mark starts switched off, so Resting() turns true only when the painting step
    // shows it.
    Engine::GameObject& mark = Engine::GameObject::Create("objMask", &gameplay->gameObject(), true);
    mark.SetActive(false);
    gameplay->objMask = &mark;
  }

  // Finds the prefab by field name, builds the tool from the parsed entry and stores it in the
  // controller's slot for that field; without the last step NextEnter would have no tool to start.
  // An entry that the prefab refuses throws before anything is stored.
  ActionBase& Build(const std::string& field, const std::string& json) {
    const Content::ToolPrefabs::Prefab* prefab = Content::ToolPrefabs::Find(field);
    if (!prefab) throw std::runtime_error("no prefab for " + field);
    Content::PrefabContext context{rig, *controller, *tools};
    ActionBase& tool = (*prefab)(context, ToolEntry::FromJson(field, nlohmann::json::parse(json)));
    ToolTable::Named(field).Put(*controller, &tool);
    return tool;
  }
  // Tests the condition before each frame, so one that already holds costs no time, and once more
  // after the last frame. Time is counted as n * frame, which doesn't gather rounding errors as a
  // running sum would.
  bool WaitFor(const std::function<bool()>& done, float seconds) {
    for (int n = 0; n * frame <= seconds; ++n) {
      if (done()) return true;
      Run(frame);
    }
    return done();
  }
  // As the autoplay bot plays: with the finger on the tool, the working point passes every
  // pending target in turn until none is left.
  void FollowTargets(const ActionBase& tool) {
    Press(tool);
    // The targets are asked for anew in each round, so points missed on one pass are tried again.
    // Four rounds are the limit, so a target that can't be reached ends in a failed check, not an
    // endless loop.
    for (int round = 0; round < 4 && !tool.PendingTargets().empty(); ++round) {
      // The step checks the tool's working point, not the finger, so the distance between them is
      // taken off each target. With the tip 0.5 above the tool's position, a target at height 3
      // needs the finger at 2.5.
      const Vector3 tip = tool.tranformCheck->position() - tool.ObjectUpdate->position();
      std::vector<Vector3> finger;
      for (Vector3 target : tool.PendingTargets()) finger.push_back(target - tip);
      MoveThrough(tool, finger);
    }
    Lift();
  }
  // Counts starts over the whole test, so a sound that has already ended is still found.
  int Started(const std::string& clip) const {
    int n = 0;
    for (const auto& start : output.History()) n += start.clipName == clip;
    return n;
  }
  bool Resting() const { return gameplay->objMask->activeSelf(); }

  // Built in the initialiser list, which runs after the base class's constructor, so the test
  // world is there before the character is made.
  CharacterRig rig;
  Engine::GameObject* tools = nullptr;
  Engine::GameObject* pimples = nullptr;
};

class MaskPrefabsTest : public MaskPrefabsWorld, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskPrefabsTest, PointerFollowingTheTargetsPaintsRelaxesAndWipesTheSameMaskOff) {
  const MaskCase& c = GetParam();
  controller->typeLevel = c.level;
  // Both painting tools are handled as ActionMaskOnly; the cast throws if a prefab builds
  // something that isn't one.
  auto& paint = dynamic_cast<ActionMaskOnly&>(Build(c.field, c.entry));
  auto& wipe = dynamic_cast<ActionCleanMask&>(Build("actionCleanMask", kWipe));
  ScratchMask& mask = *paint.scratchMask;
  EXPECT_EQ(wipe.scratchMask.Get(), &mask) << "one mask for both steps";
  EXPECT_GT(mask.surface->sortingOrder, CharacterRig::OrderOf("pimples")) << "it covers the blemishes";
  EXPECT_LT(mask.surface->sortingOrder, CharacterRig::OrderOf("eyes")) << "the eyes look out of it";
  EXPECT_FLOAT_EQ(mask.ShownRatio(), 0) << "nothing painted yet";
  // Null for the sheet mask, which has no props, so the checks on cucumbers and snoring further
  // down are skipped for it.
  auto* props = rig.Root().FindChild("MaskProps");
  // The field is a char pointer; turning one side into a string compares the text and not the
  // addresses.
  EXPECT_EQ(props != nullptr, c.field == std::string("actionMask"));

  controller->numNow = c.step - 1;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, c.step);
  Run(ActionBase::kFramingSeconds);
  EXPECT_FALSE(paint.isStartUpdate) << "no painting while the brush slides in";
  ASSERT_TRUE(WaitFor([&] { return paint.isStartUpdate; }, 2)) << "the brush's dab hands it the finger";
  EXPECT_NE(paint.ObjectUpdate->gameObject().FindChild("Art/load"), nullptr) << "the brush carries the mask";

  FollowTargets(paint);
  Run(frame);
  EXPECT_FALSE(paint.isStartUpdate);
  // Passing the targets must leave the ratio at exactly 1, not at whatever share the brush
  // happened to cover.
  EXPECT_FLOAT_EQ(mask.ShownRatio(), 1) << "the whole mask lies on the face";
  ASSERT_TRUE(WaitFor([&] { return Resting(); }, 1)) << "the relaxation mark shows";
  EXPECT_FALSE(pimples->activeSelf()) << "the mask treats the pimples";
  if (props) {
    EXPECT_TRUE(props->activeSelf()) << "cucumbers rest on the eyes";
    EXPECT_TRUE(WaitFor([&] { return Started("AudioNguay") > 0; }, ActionMaskOnly::kRelaxSeconds))
        << "the character snores";
  }
  // The level moves on by itself when the rest is over; the test never calls NextEnter for the
  // wiping step. For the clay mask, painting is step 6, wiping 7, and the level ends up at 8.
  ASSERT_TRUE(WaitFor([&] { return controller->numNow == c.step + 1; }, ActionMaskOnly::kRelaxSeconds + 1));
  EXPECT_FALSE(Resting());
  if (props) EXPECT_FALSE(props->activeSelf());

  ASSERT_TRUE(WaitFor([&] { return wipe.isStartUpdate; }, 3)) << "the pad takes the finger when it is in";
  // The mask painted before is now in erase mode, so the same kind of strokes that put it on take
  // it off.
  EXPECT_EQ(mask.mode, ScratchMask::Mode::Erase);
  FollowTargets(wipe);
  Run(frame);
  EXPECT_FALSE(wipe.isStartUpdate);
  EXPECT_FALSE(mask.gameObject().activeSelf()) << "no trace of the mask";
  EXPECT_TRUE(WaitFor([&] { return controller->numNow == c.step + 2; }, 2));
  EXPECT_FALSE(pimples->activeSelf());
}

// Neither a level type nor a step is set, since EndAction must work without play. The order
// matters: painting's end shows the full mask and wiping's end hides it, as in the level.
TEST_P(MaskPrefabsTest, ResumeReplayPutsTheMaskOnAndTakesItOffAgain) {
  const MaskCase& c = GetParam();
  auto& paint = dynamic_cast<ActionMaskOnly&>(Build(c.field, c.entry));
  ActionBase& wipe = Build("actionCleanMask", kWipe);
  paint.EndAction();
  EXPECT_FALSE(pimples->activeSelf());
  EXPECT_FLOAT_EQ(paint.scratchMask->ShownRatio(), 1);
  wipe.EndAction();
  EXPECT_FALSE(paint.scratchMask->gameObject().activeSelf());
  if (auto* props = rig.Root().FindChild("MaskProps")) EXPECT_FALSE(props->activeSelf());
}

// The clay case leaves out layers and colour and so runs on the defaults, while the sheet case
// names both. The two also differ in level type and step, as each tool is played by another
// level's script.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MaskPrefabsTest,
    ::testing::Values(
        MaskCase{"ClayWithCucumbers", "actionMask", TypeLevel::STRIKER, 6,
                 R"({"points": [[400, 330], [360, 580], [640, 580], [500, 680]], "distanceCheck": 0.7,
                     "brushSize": 1.4, "extra": {"covers": ["pimples"]}})"},
        MaskCase{"PinkSheet", "actionOnlyMask", TypeLevel::HAND_UP, 5,
                 R"({"layers": ["mask_sheet"], "points": [[400, 330], [360, 580], [640, 580], [500, 680]],
                     "distanceCheck": 0.7, "brushSize": 1.4,
                     "extra": {"colour": "#f7b8d2", "covers": ["pimples"]}})"}),
    [](const auto& info) { return info.param.name; });

struct BadMaskEntry {
  const char* name;
  const char* earlier;  // the painting step built before, or ""
  const char* field;
  const char* entry;
  const char* fault;  // part of the message
};

class MaskPrefabsBadEntryTest : public MaskPrefabsWorld,
                                public ::testing::WithParamInterface<BadMaskEntry> {};

TEST_P(MaskPrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  const BadMaskEntry& c = GetParam();
  // Built outside the try block, so an error in this preparation can't pass for the refusal the
  // case expects.
  if (*c.earlier) Build(c.earlier, R"({"points": [[500, 500]]})");
  try {
    Build(c.field, c.entry);
    FAIL() << "built";
  } catch (const std::runtime_error& e) {
    // The field name alone would not prove much, because Build's own error for an unknown prefab
    // contains it too. The fault text shows that the entry was refused for the expected reason.
    EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
  }
}

// The wiping cases cover the link between the two steps: no mask at all, a mask from the other
// painting tool than the one asked for, and a name one letter away from a real one.
INSTANTIATE_TEST_SUITE_P(
    Entries, MaskPrefabsBadEntryTest,
    ::testing::Values(
        BadMaskEntry{"BrushWithoutPoints", "", "actionMask", "{}", "point"},
        BadMaskEntry{"TwoLooks", "", "actionOnlyMask",
                     R"({"layers": ["mask_clay", "mask_sheet"], "points": [[1, 1]]})", "one mask look"},
        BadMaskEntry{"CoversAMissingLayer", "", "actionMask",
                     R"({"points": [[1, 1]], "extra": {"covers": ["warts"]}})", "no layer 'warts'"},
        BadMaskEntry{"CoversNotAList", "", "actionOnlyMask",
                     R"({"points": [[1, 1]], "extra": {"covers": "pimples"}})",
                     "list of character layer names"},
        BadMaskEntry{"NoProps", "", "actionMask", R"({"points": [[1, 1]], "extra": {"props": []}})",
                     "'props'"},
        BadMaskEntry{"WipeBeforeAnyPainting", "", "actionCleanMask", R"({"points": [[1, 1]]})",
                     "build actionMask or actionOnlyMask first"},
        BadMaskEntry{"WipeTheOtherMask", "actionOnlyMask", "actionCleanMask",
                     R"({"points": [[1, 1]], "extra": {"mask": "actionMask"}})", "build actionMask first"},
        BadMaskEntry{"WipeAnUnknownMask", "actionMask", "actionCleanMask",
                     R"({"points": [[1, 1]], "extra": {"mask": "actionMasks"}})", "not 'actionMasks'"},
        BadMaskEntry{"WipeWithoutPoints", "actionMask", "actionCleanMask", "{}", "point"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tessel::Testing
