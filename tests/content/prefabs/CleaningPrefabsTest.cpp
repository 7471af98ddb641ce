/*
 * Builds the scratch-type tools (cleaning, shaving, restoring, make-up, eye drops) from level data
 * entries and plays them with a simulated finger. PrefabWorld supplies the character, the tools
 * object and the helpers that build a tool, wait for its entrance and work it at an art point. One
 * table of cases drives complete steps, from entering the script to handing over to the next step.
 * A second table holds faulty entries, which must be refused before anything is built. Two
 * separate tests check that sounds named in an entry are played.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/cleaning/LayeredMakeUp.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/ToolEntry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/render/SortingLayers.h"
#include "game/level/ToolTable.h"
#include "game/tools/common/ActionScratch.h"
#include "game/tools/eyes/ActionEyeDrop.h"
#include "game/tools/eyes/EyeChecks.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::CharacterRig;
using Content::ToolEntry;
using Engine::ScratchMask;
using Engine::Vector3;

// Colours the character art is drawn with, by parameter name. The lipstick entries set the same
// lip parameter in their colours.
const Engine::ArtLibrary::Parameters kLook{{"skin", "#f6d2b8"}, {"skinShade", "#e0a98a"},
                                           {"hair", "#f0c24a"}, {"hairShade", "#c8922a"},
                                           {"eyes", "#3f7fd0"}, {"lip", "#d2345c"}};

// A level with a character at the origin and the level's tools object, into which the real
// prefabs build; the finger is driven through the world's input queue.
class PrefabWorld : public ToolTestWorld {
 protected:
  PrefabWorld() : rig(CharacterRig::Create("Character", {0, 0, 0}, kLook)) {
    // The tool's layer ranks above the character's, so a tool is drawn over the face it works on.
    Engine::SortingLayers::Current().Add(CharacterRig::kLayer, 0);
    Engine::SortingLayers::Current().Add("Tool", 10);
    tools = &Engine::GameObject::Create("Tools");
    gameManager->isVibration = true;
  }

  // Builds the tool of a level entry and puts it into its controller field.
  ActionBase& Build(const std::string& field, const nlohmann::json& entry) {
    // Kept in the fixture, because the tests later read the points, layers and resting place from
    // the entry that built the tool.
    toolEntry = ToolEntry::FromJson(field, entry);
    const Content::ToolPrefabs::Prefab* prefab = Content::ToolPrefabs::Find(field);
    EXPECT_NE(prefab, nullptr) << field << " is registered";
    Content::PrefabContext context{rig, *controller, *tools};
    ActionBase& tool = (*prefab)(context, toolEntry);
    // The table maps the field name to the controller's member, which is where the level script
    // looks for the tool of a step.
    Tessel::ToolTable::Named(field).Put(*controller, &tool);
    step = &tool;
    return tool;
  }

  // Runs until the tool takes the finger (camera framing, entrance, opening animation).
  void WaitForTouch() {
    // Bounded to 300 frames, so a tool that never becomes ready fails the test instead of hanging
    // it.
    for (int i = 0; i < 300 && !step->isStartUpdate; ++i) Run(frame);
    ASSERT_TRUE(step->isStartUpdate) << "the tool never took the finger";
  }

  // The finger grabs the tool where it is and moves it so its working point reaches the art
  // point, then lets go and the game runs on for `after` seconds.
  void Work(Engine::Vector2 art, double after) {
    // The finger moves the tool's body, but the working point is what has to arrive, so the
    // distance between them is taken off the target. With the body at (0, 0) and the tip at (1,
    // 2), a target of (3, 3) sends the body to (2, 1), which puts the tip on (3, 3). It is
    // measured on each call, from the tool's current pose.
    const Vector3 offset = step->tranformCheck->position() - step->ObjectUpdate->position();
    Press(*step);
    MoveThrough(*step, {rig.WorldPoint(art) - offset}, 10);
    Lift();
    Run(after);
  }

  // Searches all sounds started since the world was made, so a check that something was not heard
  // has to come before the action that plays it.
  bool Heard(const std::string& clip) const {
    for (const auto& start : output.History())
      if (start.clipName == clip) return true;
    return false;
  }

  // A fresh list on each call, in the controller's order; the tests use the index as the layer or
  // colour number.
  std::vector<ScratchMask*> MasksOf() const {
    std::vector<ScratchMask*> masks;
    for (const auto& mask : controller->scratchMasks) masks.push_back(mask.Get());
    return masks;
  }

  CharacterRig rig;
  Engine::GameObject* tools = nullptr;
  ToolEntry toolEntry;
  ActionBase* step = nullptr;
};

// What a finished step leaves behind: wiped layers are hidden, a painted layer is shown whole, a
// coloured one shows the last pick and hides the other, and cleared means the red eyes are
// switched off.
enum class Result { Wiped, Painted, Coloured, Cleared };

// One complete step to play. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct StepCase {
  const char* name;
  const char* field;
  const char* entry;       // the level data entry
  TypeLevel level;         // whose script has the step
  int number;              // the step's number in that script
  std::vector<int> picks;  // cards picked, in order; empty for a mandatory step
  Result result;
  double handOver;  // seconds the game runs on after the last point until the step has handed over
};
// GoogleTest finds this by its name and prints the case name in reports instead of the raw bytes
// of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const StepCase kSteps[] = {
    {"SpongeWipesDirt",
     "actionCleans",
     R"({"tool": "tools/sponge", "layers": ["dirt"], "points": [[380, 560], [620, 560], [500, 700]],
         "type": "LOP_BAN", "brushSize": 0.8, "distanceCheck": 0.6})",
     TypeLevel::OFFICE,
     4,
     {},
     Result::Wiped,
     0.5},
    {"OfferedCoverCreamTaken",
     "actionCleans",
     R"({"tool": "tools/cream_jar", "layers": ["pimples"], "points": [[364, 590], [636, 590]],
         "type": "CHE_KHUYET_DIEM", "numScale": 0.8})",
     TypeLevel::LV_CAMERA,
     6,
     {0},
     Result::Wiped,
     0.5},
    {"RazorShavesStubbleAndBeard",
     "actionMultiClean",
     R"({"tool": "tools/razor", "layers": ["stubble_oval", "beard"], "points": [[420, 700], [580, 700]],
         "type": "SHAVE", "extra": {"fx": "character/foam_bubble", "workEvents": ["NhoGiot"]}})",
     TypeLevel::HAND_DOWN,
     4,
     {},
     Result::Wiped,
     0.5},
    {"PencilRestoresBrows",
     "actionRestore",
     R"({"tool": "tools/eyebrow_pencil", "layers": ["eyebrow_pencil"], "points": [[390, 380], [610, 380]],
         "type": "EYEBROW", "brushSize": 0.5})",
     TypeLevel::OFFICE,
     8,
     {},
     Result::Painted,
     0.5},
    {"LipstickInTwoColours",
     "actionMakeUps",
     R"({"tool": "tools/lipstick", "layers": ["lipstick"], "points": [[465, 630], [535, 630]],
         "type": "LIPSTICK", "brushSize": 0.5,
         "colours": [{"look": {"lip": "#d2345c"}}, {"look": {"lip": "#8a2be2"}}]})",
     TypeLevel::BOOK_BEAUTY,
     6,
     {1, 0},
     Result::Coloured,
     0.5},
    {"DropsClearBothEyes",
     "actionEyeDrop",
     R"({"tool": "tools/eye_dropper", "layers": ["eye_redness"], "points": [[400, 474], [600, 474]],
         "distanceCheck": 0.4})",
     TypeLevel::OFFICE,
     5,
     {},
     Result::Cleared,
     1.0},  // the last drop still flies, squeezes and lands before the slide
};

// Plays the steps of kSteps and remembers how far each mask had come after the first point.
class ScratchPrefabStep : public PrefabWorld, public ::testing::WithParamInterface<StepCase> {
 protected:
  // Works each point of the entry in turn. The ratios are taken after the first point because that
  // is when the work is only partly done; once the step finishes, the masks jump to hidden or
  // whole and no longer show that the brush did anything.
  void PlayPoints() {
    for (size_t i = 0; i < toolEntry.points.size(); ++i) {
      Work(toolEntry.points[i], 2.5);
      if (i == 0) firstRatios = Ratios();
    }
  }
  std::vector<float> Ratios() const {
    std::vector<float> ratios;
    for (ScratchMask* mask : MasksOf()) ratios.push_back(mask->ShownRatio());
    return ratios;
  }
  bool Shown(int mask) const { return MasksOf()[mask]->gameObject().activeSelf(); }

  std::vector<float> firstRatios;
};

TEST_P(ScratchPrefabStep, TheRealFingerAlongTheEntryPointsFinishesTheStep) {
  const StepCase& c = GetParam();
  Build(c.field, nlohmann::json::parse(c.entry));
  controller->typeLevel = c.level;
  // One below the wanted step, because NextEnter advances before it enters. For the sponge, step
  // 4, this sets 3; the handover at the end must then show 5.
  controller->numNow = c.number - 1;
  controller->NextEnter();
  ASSERT_EQ(controller->CurrentTool(), step) << "the prefab's tool is the step of the script";
  EXPECT_FALSE(step->ObjectUpdate->gameObject().activeSelf()) << "the tool waits out of sight";

  // One round per picked card, but at least one, as a mandatory step has no cards and is still
  // played. The lipstick's picks {1, 0} give two rounds on the same tool.
  for (size_t round = 0; round < std::max<size_t>(1, c.picks.size()); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (!c.picks.empty()) {
      ASSERT_TRUE(PanelShown());
      Pick(c.picks[round]);
      Run(frame);
    }
    WaitForTouch();
    // Checked in each round, so the tool must also come back to its resting place after a change
    // of colour.
    EXPECT_NEAR(Vector3::Distance(step->ObjectUpdate->position(), rig.WorldPoint(toolEntry.rest)), 0, 0.05f)
        << "the entrance ends at the rest place";
    PlayPoints();
    if (c.result == Result::Coloured) {
      // The case has two colours, so 1 - colour is the other one. In round 0 colour 1 shows and 0
      // is hidden; in round 1 it is the reverse.
      const int colour = c.picks[round];
      EXPECT_TRUE(Shown(colour));
      EXPECT_FLOAT_EQ(MasksOf()[colour]->ShownRatio(), 1) << "a finished colour shows whole";
      // Shown whole at the end could also come from the finishing fill alone; a ratio above 0
      // after the first point shows that the brush itself painted.
      EXPECT_GT(firstRatios[colour], 0) << "the brush painted it on";
      EXPECT_FALSE(Shown(1 - colour)) << "the other colour comes off";
      auto* figure = step->ObjectUpdate->gameObject().GetComponentInChildren<Engine::SkeletonFigure>(true);
      ASSERT_NE(figure, nullptr);
      EXPECT_EQ(figure->skinName(), "colour " + std::to_string(colour)) << "the tool shows the colour";
      // The expected order is the lipstick layer's own place plus the offset for a picked colour,
      // so a change to the rig's layer order is followed here without an edit.
      EXPECT_EQ(MasksOf()[colour]->surface->sortingOrder,
                CharacterRig::OrderOf("lipstick") + ActionMakeUp::kPickedSortingOrder)
          << "the picked colour stays at the lipstick's place in the draw order";
      // The player may try another colour, so only the Next button moves the level on.
      EXPECT_EQ(controller->numNow, c.number) << "one colour does not end the step";
    }
  }
  if (c.result == Result::Coloured) {
    EXPECT_TRUE(NextShown());
    PressNext();
    // With picks {1, 0} the saved value must be 0, the second choice, not the first.
    EXPECT_EQ(data->GetNumChooseNow(0), c.picks.back()) << "the colour applied last is saved";
  }
  // The exit needs time after the last stroke, and the eye drops need more because the last drop
  // is still in flight.
  Run(c.handOver);

  EXPECT_EQ(controller->numNow, c.number + 1) << "the step handed over";
  EXPECT_FALSE(step->ObjectUpdate->gameObject().activeSelf());
  const std::vector<ScratchMask*> masks = MasksOf();
  switch (c.result) {
    case Result::Wiped:
      ASSERT_EQ(masks.size(), toolEntry.layers.size());
      // Each layer is checked on its own. The razor has two, and its first point must already have
      // worn away part of both the stubble and the beard.
      for (size_t i = 0; i < masks.size(); ++i) {
        EXPECT_LT(firstRatios[i], 1) << toolEntry.layers[i] << " was wiped where the tool passed";
        EXPECT_FALSE(Shown(i)) << toolEntry.layers[i] << " is gone at the end";
      }
      break;
    case Result::Painted:
      ASSERT_EQ(masks.size(), 1u);
      // Strictly between 0 and 1: the first point painted something, but not the whole layer. The
      // rest is filled in when the step completes.
      EXPECT_GT(firstRatios[0], 0);
      EXPECT_LT(firstRatios[0], 1);
      EXPECT_FLOAT_EQ(masks[0]->ShownRatio(), 1) << "the layer is back whole";
      break;
    case Result::Coloured:
      // The rounds above have already checked the colours, so only the number of masks is left.
      ASSERT_EQ(masks.size(), 2u);
      break;
    case Result::Cleared: {
      const auto* checks = dynamic_cast<ActionEyeDrop&>(*step).eyeChecks.Get();
      // One redness layer with two eye points still gives two red eyes, one for each point.
      ASSERT_EQ(checks->eyesRed.size(), 2u);
      for (const auto& red : checks->eyesRed) EXPECT_FALSE(red->activeSelf()) << "every red eye cleared";
      break;
    }
  }
}

// Names each test after its case, so a single step can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Kinds, ScratchPrefabStep, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry that parses as JSON but breaks a rule of its prefab, with a piece of the message that
// must name the broken rule.
struct MalformedCase {
  const char* name;
  const char* field;
  const char* entry;
  const char* fault;  // part of the message that names what is wrong
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// The entries differ from usable ones in the point under test, so the message can be tied to it:
// four colours, for instance, must be answered with both the allowed range and the number found.
const MalformedCase kMalformed[] = {
    {"CleanWithTwoLayers", "actionCleans",
     R"({"tool": "tools/sponge", "layers": ["dirt", "pimples"], "points": [[380, 560]]})", "has 2"},
    {"EyeDropLayersNeitherOneNorPerEye", "actionEyeDrop",
     R"({"tool": "tools/eye_dropper", "layers": ["eye_redness", "eye_redness", "eye_redness"],
         "points": [[400, 474], [600, 474]]})",
     "one redness layer, or one per eye point"},
    {"UnknownCleanType", "actionCleans",
     R"({"tool": "tools/sponge", "layers": ["dirt"], "points": [[380, 560]], "type": "SCRUB"})",
     "unknown type 'SCRUB'"},
    {"UnknownMakeUpType", "actionMakeUps",
     R"({"tool": "tools/lipstick", "layers": ["lipstick"], "points": [[465, 630]], "type": "GLITTER",
         "colours": [{"look": {"lip": "#d2345c"}}]})",
     "unknown type 'GLITTER'"},
    {"ColourNotHex", "actionMakeUps",
     R"({"tool": "tools/lipstick", "layers": ["lipstick"], "points": [[465, 630]], "type": "LIPSTICK",
         "colours": [{"look": {"lip": "#d2345c"}}, {"look": {"lip": "red"}}]})",
     "colour 'red'"},
    {"FourColours", "actionMakeUps",
     R"({"tool": "tools/lipstick", "layers": ["lipstick"], "points": [[465, 630]],
         "colours": [{"look": {"lip": "#111"}}, {"look": {"lip": "#222"}}, {"look": {"lip": "#333"}},
                     {"look": {"lip": "#444"}}]})",
     "1 to 3 colours, has 4"},
    {"WorkEventNoRelayAnswers", "actionCleans",
     R"({"tool": "tools/sponge", "layers": ["dirt"], "points": [[380, 560]], "extra": {"workEvents": ["Sneeze"]}})",
     "event 'Sneeze'"},
    {"EnterEventNoRelayAnswers", "actionRestore",
     R"({"tool": "tools/mascara", "layers": ["lashes"], "points": [[370, 420]], "extra": {"enterEvents": ["Fanfare"]}})",
     "event 'Fanfare'"},
};

// Level data binds the sound relays to the tool: a lid pops open as the mascara has slid in, and
// every work loop squeezes a pimple with a buzz.
TEST_F(PrefabWorld, EnterAndWorkEventsOfTheEntryAreHeardAndFelt) {
  Build("actionRestore", nlohmann::json::parse(R"({"tool": "tools/mascara", "layers": ["lashes"],
      "points": [[370, 420], [630, 420]], "type": "LASH",
      "extra": {"enterEvents": ["OpenMascara"], "workEvents": ["MunPhut1"]}})"));
  controller->typeLevel = TypeLevel::OFFICE;
  controller->numNow = 7;  // OFFICE's restore is step 8
  controller->NextEnter();
  ASSERT_EQ(controller->CurrentTool(), step);
  WaitForTouch();
  EXPECT_TRUE(Heard("AudioMoNap")) << "the lid opened as the mascara came in";
  // Still silent before the finger touches, which shows that work events are kept apart from
  // entrance events.
  EXPECT_FALSE(Heard("AudioNanMun1"));
  Press(*step);
  MoveThrough(*step, {rig.WorldPoint({370, 420})}, 30);
  // Checked while the finger is still down, since the sound belongs to the tool at work.
  EXPECT_TRUE(Heard("AudioNanMun1")) << "working the tool plays its loop's events";
  Lift();
}

// A tool whose entrance hands the finger over through its own relay (the scissors) keeps the
// sounds its entry binds to the entrance.
TEST_F(PrefabWorld, EnterEventsStayWhenTheEntranceIsReboundToARelay) {
  Build("actionCutHair", nlohmann::json::parse(R"({"tool": "tools/scissors", "layers": ["hair_messy"],
      "points": [[430, 180]], "type": "HAIR", "extra": {"enterEvents": ["SoundCut"]}})"));
  controller->typeLevel = TypeLevel::OFFICE;
  controller->numNow = 1;  // OFFICE's scissors are step 2
  controller->NextEnter();
  ASSERT_EQ(controller->CurrentTool(), step);
  WaitForTouch();
  // The finger has not pressed yet, so this sound can only come from the entrance and not from
  // cutting.
  EXPECT_TRUE(Heard("AudioCutMong"));
}

// Adds a count of the objects in the two trees a prefab is handed, to detect leftovers of a
// refused build.
class ScratchPrefabMalformed : public PrefabWorld, public ::testing::WithParamInterface<MalformedCase> {
 protected:
  // Counts the object itself and everything below it: a root with two childless children gives 3.
  static int Count(const Engine::GameObject& object) {
    int count = 1;
    for (const auto& child : object.children()) count += Count(*child);
    return count;
  }
  int Objects() const { return Count(rig.Root()) + Count(*tools); }
};

TEST_P(ScratchPrefabMalformed, ThrowsNamingFieldAndFaultBeforeBuildingAnything) {
  const MalformedCase& c = GetParam();
  // Parsed outside the try block, so the refusal has to come from the prefab and not from reading
  // the JSON.
  const ToolEntry malformed = ToolEntry::FromJson(c.field, nlohmann::json::parse(c.entry));
  const Content::ToolPrefabs::Prefab* prefab = Content::ToolPrefabs::Find(c.field);
  ASSERT_NE(prefab, nullptr);
  Content::PrefabContext context{rig, *controller, *tools};
  // Both counts are taken right before the build, as the character already has objects of its own.
  const int before = Objects();
  const size_t masksBefore = controller->scratchMasks.size();
  try {
    (*prefab)(context, malformed);
    // Leaves the test at once, because the checks below make sense only after a refusal. An
    // exception that is not a runtime_error passes the catch, and GoogleTest reports it as a
    // failure.
    FAIL() << "the entry was accepted";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    // The message must name the field as well as the fault, so that whoever edits the level data
    // can find the entry.
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
  }
  // Equal counts show that the entry was checked before the first object was created, or that
  // nothing of it remained. The mask list is compared separately, because it belongs to the
  // controller and not to either tree.
  EXPECT_EQ(Objects(), before) << "nothing is left half built";
  EXPECT_EQ(controller->scratchMasks.size(), masksBefore);
}

INSTANTIATE_TEST_SUITE_P(Entries, ScratchPrefabMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
