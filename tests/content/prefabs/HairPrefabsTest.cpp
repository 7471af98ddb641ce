/*
 * Plays each hair tool from a JSON entry through its whole step, then checks that unusable entries
 * are refused. A table row names the tool, the level type and step that use it, the tools already
 * done before it and the art points to work. The shared test builds these in order, enters the
 * step, waits for the entrance, works all points but the last, runs the row's midway check, then
 * finishes and runs its final check. Later tools depend on earlier ones through the controller:
 * the comb needs a shampoo's foam, and the shower rinses foam or combed strands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/ToolEntry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "game/level/ToolTable.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/hair/ActionBrushHair.h"
#include "game/tools/hair/ActionCutHair.h"
#include "game/tools/hair/ActionMoveHair.h"
#include "game/tools/hair/ActionShampoo.h"
#include "game/tools/hair/ActionWashHair.h"
#include "game/tools/hair/CheckBrushHair.h"
#include "game/tools/hair/CheckItemShampoo.h"
#include "game/tools/hair/CheckWashHair.h"
#include "tests/content/prefabs/PrefabTestWorld.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::CharacterRig;
using Content::PrefabContext;
using Content::ToolEntry;
using Content::ToolObject;
using Content::ToolPrefabs;
using Engine::Vector2;
using Engine::Vector3;

class HairPrefabsWorld : public PrefabTestWorld {
 public:
  // With the finger on the tool (held by its middle), moves it so that its working point runs
  // through each art point.
  void WorkThrough(const ActionBase& tool, const std::vector<Vector2>& art) {
    // The finger holds the tool's middle while the work is done at its tip. The offset is measured
    // once, before the moves, and reused for every point of the path.
    const Vector3 tipOffset = tool.tranformCheck->position() - tool.ObjectUpdate->position();
    // The world positions of two opposite screen corners, which FingerFor takes as the bounds of
    // the view.
    const Vector3 low = camera->ScreenToWorldPoint({0, 0, 0});
    const Vector3 high = camera->ScreenToWorldPoint(
        {static_cast<float>(Engine::Screen::width), static_cast<float>(Engine::Screen::height), 0});
    std::vector<Vector3> finger;
    for (Vector2 p : art) {
      const Vector3 at = rig.WorldPoint(p);
      // Works backwards from the place the tip must reach to where the finger has to be, given the
      // offset and the view bounds.
      const Vector2 f =
          ActionBase::FingerFor({at.x, at.y}, {tipOffset.x, tipOffset.y}, {low.x, low.y}, {high.x, high.y});
      finger.push_back({f.x, f.y, 0});
    }
    MoveThrough(tool, finger);
  }

  // Reads the first shampoo in the controller's list, so a case using it must have built one,
  // either as its own tool or among the earlier ones.
  const CheckItemShampoo& Foam() const {
    return *dynamic_cast<const ActionShampoo&>(*controller->actionShampoos.at(0)).checkItemShampoo;
  }
  // Compares addresses: the very same mask must be registered, not one that merely looks alike.
  bool HasMask(const Engine::ScratchMask& mask) const {
    for (const auto& m : controller->scratchMasks)
      if (m.Get() == &mask) return true;
    return false;
  }
};

// Null counts as hidden, and so does an active object under an inactive parent.
bool Shown(const Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
// Checks that the growth tween has arrived, not just that the blob is visible: for a target of
// 0.8, a scale of 0.7995 passes and 0.79 does not.
bool Grown(const Engine::DesignerTween& blob, float scale) {
  return Shown(&blob) && std::abs(blob.transform().localScale.x - scale) < 1e-3f;
}
int CountShown(const std::vector<Engine::Ref<Engine::DesignerTween>>& blobs) {
  int n = 0;
  for (const auto& b : blobs) n += Shown(b.Get());
  return n;
}

// What the player sees of a step: checked with every place but the last worked, and after the
// step has handed over.
using Look = std::function<void(const ActionBase&, const HairPrefabsWorld&)>;

// One played tool. The field picks the prefab, and the path must hold at least one point, since
// its last one is split off for the finishing move.
struct HairCase {
  const char* name;
  const char* field;
  TypeLevel level;
  int step;                                                  // where the level type's script plays this tool
  std::vector<std::pair<const char*, const char*>> earlier;  // tools of earlier steps, already done
  const char* entry;
  std::vector<Vector2> path;  // the art points the working point must pass
  Look midway;
  Look finished;
};

// The size foam reaches when the entry gives no blobScale; the toothpaste row sets 0.3 instead.
constexpr float kFoamScale = 0.8f;
const char* kShampoo = R"({"type": "HAIR", "points": [[360, 240], [500, 190], [640, 240]]})";
const char* kComb = R"({"points": [[360, 300], [500, 250], [640, 300]]})";
// These repeat the points inside kShampoo, and kStrands those inside kComb. Change both together,
// or the finger will miss the blobs.
const std::vector<Vector2> kFoam{{360, 240}, {500, 190}, {640, 240}};
const std::vector<Vector2> kStrands{{360, 300}, {500, 250}, {640, 300}};

// Throws std::bad_cast if a row pairs a cutter check with another kind of tool.
const ActionCutHair& Cutter(const ActionBase& tool) { return dynamic_cast<const ActionCutHair&>(tool); }

// Runs while the finger is still down with one point left, which is why the falling hair must
// still be emitting. More than 3% of the mask has to be gone.
void HairIsCut(const ActionBase& tool, const HairPrefabsWorld& w) {
  const ActionCutHair& cutter = Cutter(tool);
  EXPECT_LT(cutter.scratchMask->ShownRatio(), 0.97f) << "the blade took hair off";
  EXPECT_TRUE(cutter.fxCutHair->isEmitting()) << "hair falls while the blade is on it";
  EXPECT_TRUE(w.HasMask(*cutter.scratchMask)) << "the level's start resets it";
}
void NoHairLeft(const ActionBase& tool, const HairPrefabsWorld&) {
  const ActionCutHair& cutter = Cutter(tool);
  EXPECT_FALSE(Shown(cutter.scratchMask.Get()));
  EXPECT_FALSE(cutter.fxCutHair->isEmitting());
}

// Copies kFoam and kStrands during static initialisation, so both must stay defined above it in
// this file.
const std::vector<HairCase> kCases{
    {"Shampoo",
     "actionShampoos",
     TypeLevel::SANTA,
     1,
     {},
     kShampoo,
     kFoam,
     [](const ActionBase& tool, const HairPrefabsWorld&) {
       const auto& foam = dynamic_cast<const ActionShampoo&>(tool).checkItemShampoo->CreateBots;
       EXPECT_TRUE(Grown(*foam[0], kFoamScale));
       EXPECT_TRUE(Grown(*foam[1], kFoamScale));
       EXPECT_FALSE(Shown(foam[2].Get())) << "foam only where the bottle went";
     },
     [](const ActionBase&, const HairPrefabsWorld& w) {
       for (const auto& blob : w.Foam().CreateBots) EXPECT_TRUE(Grown(*blob, kFoamScale));
     }},
    {"Toothpaste",
     "actionShampoos",
     TypeLevel::SANTA,
     1,
     {},
     R"({"type": "TOOTH", "points": [[450, 640], [550, 640]], "extra": {"blobScale": 0.3}})",
     {{450, 640}, {550, 640}},
     [](const ActionBase& tool, const HairPrefabsWorld&) {
       EXPECT_EQ(dynamic_cast<const ActionShampoo&>(tool).typeShampoo, TypeShampoo::TOOTH);
       // The path has two points and the last is held back, so one hit is counted here.
       EXPECT_EQ(dynamic_cast<const ActionShampoo&>(tool).checkItemShampoo->intCheck, 1);
     },
     [](const ActionBase&, const HairPrefabsWorld& w) {
       for (const auto& blob : w.Foam().CreateBots) EXPECT_TRUE(Grown(*blob, 0.3f));
     }},
    {"Comb",
     "actionBrushHairs",
     TypeLevel::SANTA,
     2,
     {{"actionShampoos", kShampoo}},
     kComb,
     kStrands,
     [](const ActionBase& tool, const HairPrefabsWorld& w) {
       const auto& strands = dynamic_cast<const ActionBrushHair&>(tool).checkBrushHair->CreateBots;
       // Strands start hidden and appear as they are combed: two of the three points are done, so
       // two show.
       EXPECT_EQ(CountShown(strands), 2);
       EXPECT_FALSE(Shown(w.Foam().CreateBots[0].Get())) << "strand 0 combs out foam blob 0";
       EXPECT_TRUE(Shown(w.Foam().CreateBots[2].Get()));
     },
     [](const ActionBase& tool, const HairPrefabsWorld& w) {
       EXPECT_EQ(CountShown(w.Foam().CreateBots), 0);
       for (const auto& strand : dynamic_cast<const ActionBrushHair&>(tool).checkBrushHair->CreateBots)
         EXPECT_TRUE(Grown(*strand, 1));
     }},
    {"CombOnTheFoam",
     "actionBrushHairs",
     TypeLevel::SANTA,
     2,
     {{"actionShampoos", kShampoo}},
     "{}",
     kFoam,
     [](const ActionBase& tool, const HairPrefabsWorld&) {
       // The entry is empty, so the three strands come from the three blobs of the shampoo built
       // earlier. That is also why the path is kFoam.
       EXPECT_EQ(dynamic_cast<const ActionBrushHair&>(tool).checkBrushHair->CreateBots.size(), 3u);
     },
     [](const ActionBase&, const HairPrefabsWorld& w) { EXPECT_EQ(CountShown(w.Foam().CreateBots), 0); }},
    {"RinseTheCombedLather",
     "actionWashHairs",
     TypeLevel::SANTA,
     3,
     {{"actionShampoos", kShampoo}, {"actionBrushHairs", kComb}},
     R"({"layers": ["hair_greasy"], "brushSize": 1})",
     kStrands,
     [](const ActionBase& tool, const HairPrefabsWorld& w) {
       const auto& shower = dynamic_cast<const ActionWashHair&>(tool);
       // The comb has already removed the foam and left its own strands, so the shower follows
       // kStrands and has two of three done.
       EXPECT_EQ(shower.checkWashHair->intCheck, 2);
       EXPECT_LT(shower.scratchMask->ShownRatio(), 0.97f) << "the water washes the grease";
       EXPECT_TRUE(w.HasMask(*shower.scratchMask));
       EXPECT_TRUE(shower.ObjectUpdate->gameObject().FindChild("Water")->activeInHierarchy())
           << "the water runs";
       EXPECT_LT(shower.checkWashHair->CreateBots[0]->color.a, 1) << "the water takes it away";
     },
     [](const ActionBase& tool, const HairPrefabsWorld&) {
       const auto& shower = dynamic_cast<const ActionWashHair&>(tool);
       EXPECT_FALSE(Shown(shower.scratchMask.Get()));
       for (const auto& blob : shower.checkWashHair->CreateBots) EXPECT_FALSE(Shown(blob.Get()));
     }},
    {"RinseTheFoam",
     "actionWashHairs",
     TypeLevel::SANTA,
     3,
     {{"actionShampoos", kShampoo}},
     "{}",
     kFoam,
     [](const ActionBase& tool, const HairPrefabsWorld& w) {
       const auto& shower = dynamic_cast<const ActionWashHair&>(tool);
       EXPECT_TRUE(shower.isNotWashDirty) << "no dirt layer: blobs only";
       // With no comb among the earlier tools, the shower takes over the shampoo's own blobs. The
       // address comparison below proves they are the same objects and not copies.
       const auto& lather = shower.checkWashHair->CreateBots;
       // A fatal check, because the lines after it index up to 2. It leaves this lambda, not the
       // whole test.
       ASSERT_EQ(lather.size(), 3u) << "the foam itself is rinsed";
       EXPECT_EQ(&lather[0]->gameObject(), &w.Foam().CreateBots[0]->gameObject());
       EXPECT_LT(lather[0]->color.a, 1) << "the water takes it away";
       // The third blob lies at the point still held back, so it must be untouched, with full
       // alpha.
       EXPECT_EQ(lather[2]->color.a, 1);
     },
     [](const ActionBase&, const HairPrefabsWorld& w) { EXPECT_EQ(CountShown(w.Foam().CreateBots), 0); }},
    {"Scissors",
     "actionCutHair",
     TypeLevel::SANTA,
     4,
     {},
     R"({"layers": ["hair_front_long"], "type": "HAIR", "brushSize": 0.9,
         "points": [[250, 700], [250, 880], [750, 700], [750, 880]]})",
     {{250, 700}, {250, 880}, {750, 700}, {750, 880}},
     HairIsCut,
     NoHairLeft},
    {"Razor",
     "actionCutHair",
     TypeLevel::SANTA,
     4,
     {},
     R"({"layers": ["stubble_round"], "type": "SHAVE", "points": [[420, 680], [500, 700], [580, 680]]})",
     {{420, 680}, {500, 700}, {580, 680}},
     HairIsCut,
     NoHairLeft},
    {"HairPiece",
     "actionMoveHair",
     TypeLevel::FAIRY,
     10,
     {},
     R"({"layers": ["hair_piece"], "points": [[690, 300]], "isVideo": true, "numScale": 0.7})",
     {{690, 300}},
     [](const ActionBase& tool, const HairPrefabsWorld&) {
       // The path has a single point, so the midway part is empty: this runs after the press but
       // before the piece has been moved towards its place.
       const auto& piece = dynamic_cast<const ActionMoveHair&>(tool);
       EXPECT_FALSE(piece.objOn->activeInHierarchy()) << "not in place before it gets there";
       EXPECT_TRUE(piece.isVideo);
       EXPECT_FLOAT_EQ(piece.numScale, 0.7f);
       EXPECT_TRUE(piece.spriteUIs) << "its offer card has an icon";
     },
     [](const ActionBase& tool, const HairPrefabsWorld&) {
       EXPECT_TRUE(dynamic_cast<const ActionMoveHair&>(tool).objOn->activeInHierarchy()) << "it snapped on";
     }},
};

class HairPrefabsTest : public HairPrefabsWorld, public ::testing::WithParamInterface<HairCase> {};

// The order of phases matters: earlier tools, entry to the step, entrance, work, hand-over. Each
// phase checks that the next has not begun too soon.
TEST_P(HairPrefabsTest, ToolSlidesInAndThePointerWorksItsStepToTheEnd) {
  const HairCase& c = GetParam();
  controller->typeLevel = c.level;
  // Each earlier tool is built and ended before the next is built, because a later prefab looks up
  // what is already there, as the comb does with the shampoo.
  for (const auto& [field, entry] : c.earlier) Build(field, entry).EndAction();
  Run(1);
  ActionBase& tool = Build(c.field, c.entry);
  EXPECT_FALSE(tool.ObjectUpdate->gameObject().activeSelf()) << "no tool in view before its step";

  // One short of the wanted step, since NextEnter adds one: a tool at step 4 starts from 3. The
  // assertion below confirms it.
  controller->numNow = c.step - 1;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, c.step);
  // A quarter in: the entrance eases out with an overshoot, so past its middle it swings beyond
  // its rest and back.
  Run(ActionBase::kFramingSeconds + ToolObject::kEntranceSeconds / 4);
  EXPECT_TRUE(tool.ObjectUpdate->gameObject().activeSelf());
  EXPECT_FALSE(tool.isStartUpdate) << "no touch while it slides in";
  // Parsed from the same entry the tool was built from. No row gives a rest, so this is the
  // default that FromJson supplies.
  const Vector3 rest = rig.WorldPoint(ToolEntry::FromJson(c.field, nlohmann::json::parse(c.entry)).rest);
  EXPECT_GT(tool.ObjectUpdate->position().x, rest.x + 0.1f) << "it comes in from the right";
  // Together with the quarter already run this makes one and a quarter entrances, which leaves a
  // margin for the last frame.
  Run(ToolObject::kEntranceSeconds);
  ASSERT_TRUE(tool.isStartUpdate) << "the end of the entrance starts touch";
  EXPECT_LT(Vector3::Distance(tool.ObjectUpdate->position(), rest), 1e-3f) << "it waits at its rest";

  // Has to wait for isStartUpdate, as touch is off during the entrance. The finger then stays down
  // until the Lift after the last point.
  Press(tool);
  // Everything but the last point: two of three for the comb, none for the hair piece.
  WorkThrough(tool, {c.path.begin(), c.path.end() - 1});
  Run(0.6f);  // the tweens of the hits so far run out; the finger stays down
  EXPECT_TRUE(tool.isStartUpdate) << "one place is still to do";
  EXPECT_EQ(controller->numNow, c.step);
  c.midway(tool, *this);

  WorkThrough(tool, {c.path.back()});
  Lift();
  // Time for the last hit's tweens, then the pause before the exit and the slide itself; the tool
  // is put away at the end of that.
  Run(0.6f + ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_FALSE(tool.isStartUpdate);
  // Exactly one more: a hand-over that fired twice would give c.step + 2.
  EXPECT_EQ(controller->numNow, c.step + 1) << "the level went on once";
  EXPECT_FALSE(tool.ObjectUpdate->gameObject().activeSelf());
  c.finished(tool, *this);
}

// The function supplies the test name suffix, so row names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, HairPrefabsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A refused entry. The earlier tools set up the state in which the refusal is expected, and fault
// keeps to a fragment so that the rest of the wording can change.
struct BadEntry {
  const char* name;
  std::vector<std::pair<const char*, const char*>> earlier;
  const char* field;
  const char* entry;
  const char* fault;  // part of the message
};

class HairPrefabsBadEntryTest : public HairPrefabsWorld, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(HairPrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  const BadEntry& c = GetParam();
  // Built but not ended, unlike in the playing test: the foam has to exist for the comb to count
  // it, but it need not be shown.
  for (const auto& [field, entry] : c.earlier) Build(field, entry);
  ExpectRefused(c.field, c.entry, c.fault);
}

// MoreStrandsThanFoam builds a shampoo with one point and then a comb with two, so the second
// strand has no blob to comb out. NothingToRinse shows that a dirt layer by itself is not enough
// for the shower: it needs foam or strands as well.
INSTANTIATE_TEST_SUITE_P(
    Entries, HairPrefabsBadEntryTest,
    ::testing::Values(
        BadEntry{"ShampooWithoutFoam", {}, "actionShampoos", "{}", "no points"},
        BadEntry{"UnknownKind",
                 {},
                 "actionShampoos",
                 R"({"type": "HAIRY", "points": [[1, 1]]})",
                 "(one of HAIR, TOOTH)"},
        BadEntry{"CombWithoutShampoo", {}, "actionBrushHairs", "{}", "build actionShampoos first"},
        BadEntry{"MoreStrandsThanFoam",
                 {{"actionShampoos", R"({"points": [[400, 200]]})"}},
                 "actionBrushHairs",
                 R"({"points": [[400, 200], [600, 200]]})",
                 "only 1 foam blobs"},
        BadEntry{"NothingToRinse", {}, "actionWashHairs", R"({"layers": ["dirt"]})", "nothing to rinse"},
        BadEntry{"CutWithoutHair", {}, "actionCutHair", R"({"points": [[1, 1]]})", "no layers"},
        BadEntry{"CutWithoutPoints", {}, "actionCutHair", R"({"layers": ["beard"]})", "no points"},
        BadEntry{"PieceWithoutPlace", {}, "actionMoveHair", "{}", "no points"}),
    [](const auto& info) { return info.param.name; });

// "shampoo": 1e300 once went straight into an int conversion: a number its type cannot hold is a
// wrong extra, so its default (the last shampoo) is used, with a warning.
TEST_F(HairPrefabsWorld, AnExtraNumberPastWhatItsTypeHoldsGivesItsDefault) {
  // The comb needs a shampoo to fall back on; without one, the build would be refused for that
  // reason and the extra would not be tested.
  Build("actionShampoos", R"({"points": [[400, 200]]})");
  // 2147483648 is one past the largest 32-bit int. 1e7 would fit by size, but nlohmann reads a
  // number with an exponent as floating point, and the same warning is expected.
  for (const char* huge : {"1e300", "-1e300", "2147483648", "1e7"}) {
    SCOPED_TRACE(huge);
    // A new capture for each value, so a warning logged for one cannot satisfy the check for the
    // next.
    LogCapture log;
    Engine::Log::SetEnabled(true);
    const std::string comb = std::string(R"({"points": [[400, 200]], "extra": {"shampoo": )") + huge + "}}";
    EXPECT_NO_THROW(Build("actionBrushHairs", comb));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "extra 'shampoo' has the wrong type"));
  }
}

}  // namespace
}  // namespace Tessel::Testing
