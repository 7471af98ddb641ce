/*
 * Plays the cream, injection and fat removal steps by touching whatever target the tool says is
 * left, until the level moves on. A table gives each case its JSON entry, level type, step, number
 * of touches and expected sounds, with checks to run after the first touch and at the end. The
 * world builds the tool, stores it in the controller's slot and turns targets into finger moves,
 * so one test body serves all cases. A second table holds entries that must be refused without
 * leaving anything behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/ToolEntry.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ToolTable.h"
#include "game/tools/medicine/ActionBotox.h"
#include "game/tools/medicine/ActionLipo.h"
#include "game/tools/medicine/ActionMedicine.h"
#include "game/tools/medicine/BotoxManager.h"
#include "game/tools/medicine/ChangeFace.h"
#include "game/tools/medicine/LipoManager.h"
#include "game/tools/medicine/MedicineManager.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::CharacterRig;
using Content::ToolEntry;
using Engine::Vector3;

const Engine::ArtLibrary::Parameters kMedicineLook{{"skin", "#f6d2b8"},
                                                   {"skinShade", "#e0a98a"},
                                                   {"hair", "#7a4a2a"},
                                                   {"hairShade", "#4a2a18"},
                                                   {"eyes", "#3f7fd0"}};

// A level built from data around a character off the world origin; the real finger plays the
// step by following what the step says is left, as the autoplay bot does.
class MedicinePrefabsWorld : public ToolTestWorld {
 protected:
  MedicinePrefabsWorld() : rig(CharacterRig::Create("Character", {0.5f, 1.5f, 0}, kMedicineLook)) {
    Engine::SortingLayers::Current().Add(CharacterRig::kLayer, 0);
    Engine::SortingLayers::Current().Add("Tool", 10);
    tools = &Engine::GameObject::Create("Tools");
    // Switched on so that the steps are played with vibration enabled.
    gameManager->isVibration = true;
  }

  ActionBase& Build(const std::string& field, const std::string& json) {
    const Content::ToolPrefabs::Prefab* prefab = Content::ToolPrefabs::Find(field);
    if (!prefab) throw std::runtime_error("no prefab for " + field);
    Content::PrefabContext context{rig, *controller, *tools};
    ActionBase& tool = (*prefab)(context, ToolEntry::FromJson(field, nlohmann::json::parse(json)));
    // Puts the tool where the controller looks for this field. It comes after the prefab call, so
    // a refused entry, which throws, never reaches the controller.
    Tessel::ToolTable::Named(field).Put(*controller, &tool);
    return tool;
  }

  // One touch: the finger goes down on the tool and steers its working point onto the first
  // target left, then lifts. False when the step offers no target.
  bool TouchNextTarget(const ActionBase& tool) {
    // Kept in a local list because the touch itself can change what is pending. Only the first
    // target is used, and the next call asks again.
    const std::vector<Vector3> targets = tool.PendingTargets();
    // Also false while the tool isn't taking touch, for instance before its entrance is over; the
    // caller then lets a frame pass and tries again.
    if (!tool.isStartUpdate || targets.empty()) return false;
    // The offset from the tool's position to its working point; taking it off the target tells
    // where the finger must go for the working point to land there.
    const Vector3 tip = tool.tranformCheck->position() - tool.ObjectUpdate->position();
    Press(tool);
    MoveThrough(tool, {targets.front() - tip}, 12);
    Lift();
    return true;
  }

  // Plays the step to its end by its targets; the number of touches it took.
  int PlayToTheEnd(const ActionBase& tool, int step, const std::function<void()>& afterFirstTouch) {
    int touches = 0;
    // Ends when the controller leaves the step, or after 1800 passes, so a step that gets stuck
    // fails the test instead of hanging it. A pass with a touch counts as one, just like a pass
    // that only waits a frame.
    for (int frames = 0; frames < 60 * 30 && controller->numNow == step; ++frames) {
      if (!TouchNextTarget(tool)) {
        Run(frame);
        continue;
      }
      // The callback runs once, right after the first touch, when part of the work is done and the
      // rest still open; an empty function is skipped.
      if (++touches == 1 && afterFirstTouch) afterFirstTouch();
    }
    return touches;
  }

  // A set drops repeats and the order of play, so it answers only whether a clip was heard at all.
  std::set<std::string> Heard() const {
    std::set<std::string> clips;
    for (const auto& voice : output.History()) clips.insert(voice.clipName);
    return clips;
  }

  CharacterRig rig;
  Engine::GameObject* tools = nullptr;
};

// A null object counts as not shown, so callers can pass an optional reference without checking it
// first.
bool ObjectShown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
// Works for lists of game objects and of components. A game object is passed on as it is and may
// be null; a component is asked for its game object, so its reference must be set. The choice is
// made at compile time, because a game object need not offer the component's way of access.
template <class T>
int CountShown(const std::vector<Engine::Ref<T>>& list) {
  int n = 0;
  for (const auto& item : list) {
    if constexpr (std::is_same_v<T, Engine::GameObject>)
      n += ObjectShown(item.Get());
    else
      n += ObjectShown(&item->gameObject());
  }
  return n;
}

// This and the two helpers after it reach the manager behind a tool that the table's checks know
// only as ActionBase. The cast to a reference throws if a case is paired with the wrong kind of
// tool.
const MedicineManager& Cream(const ActionBase& tool) {
  return *dynamic_cast<const ActionMedicine&>(tool).medicineManager;
}
const BotoxManager& Spots(const ActionBase& tool) {
  return *dynamic_cast<const ActionBotox&>(tool).BotoxManager;
}
const LipoManager& Fat(const ActionBase& tool) { return *dynamic_cast<const ActionLipo&>(tool).lipoManager; }

using MedicineLook = std::function<void(const ActionBase&)>;

// The checks take the tool as an argument because the table is filled at program start, long
// before a test has built one.
struct MedicineCase {
  const char* name;
  const char* field;
  TypeLevel level;
  int step;  // where the level type's script plays this tool
  const char* entry;
  int targets;  // touches a player needs: one per wound or spot
  std::vector<std::string> sounds;
  // May be null: the small cream and the fat removal have no check halfway.
  MedicineLook midway;  // after the first touch
  MedicineLook finished;
};
void PrintTo(const MedicineCase& c, std::ostream* os) { *os << c.name; }

const std::vector<MedicineCase> kMedicineCases{
    {"Cream",
     "actionMedicines",
     TypeLevel::SANTA,
     7,
     R"({"points": [[380, 600], [640, 560], [520, 330]], "layers": ["wound_scratch", "wound_cut", "wound_bruise"],
         "extra": {"faceNew": "expression_smile"}})",
     3,
     {"AudioBatNap", "AudioBoiKem"},
     [](const ActionBase& tool) {
       // One of three wounds has been touched at this point, so cream on a second one would mean
       // that a single touch reached too far.
       EXPECT_EQ(CountShown(Cream(tool).CleanDone), 1) << "cream on the treated wound only";
       EXPECT_TRUE(tool.isStartUpdate) << "the tube stays in hand while the cream grows";
     },
     [](const ActionBase& tool) {
       const MedicineManager& cream = Cream(tool);
       EXPECT_EQ(CountShown(cream.Hurts), 0);
       EXPECT_EQ(CountShown(cream.CleanDone), 0) << "the cream has soaked in";
       const ChangeFace& face = *cream.changeFaces.at(0);
       // The entry names a new expression, so the renderer must now hold that very sprite.
       EXPECT_EQ(face.spriteRenderer->sprite, face.faceNew) << "the character smiles again";
     }},
    {"SmallCreamNoFace",
     "actionMedicines",
     TypeLevel::PLAYMAKER,
     9,
     R"({"points": [[400, 700], [600, 700]], "extra": {"isSmall": true}})",
     2,
     {"AudioBoiKem"},
     nullptr,
     [](const ActionBase& tool) {
       // Without a faceNew in the entry there is no face to change, and the step has to finish all
       // the same.
       EXPECT_TRUE(Cream(tool).changeFaces.empty());
       EXPECT_EQ(CountShown(Cream(tool).Hurts), 0);
     }},
    {"Injection",
     "actionBotox",
     TypeLevel::WITCH,
     7,
     R"({"points": [[500, 330], [500, 420], [400, 530]],
         "layers": ["wrinkles_forehead", "wrinkles_frown", "wrinkles_eyebag"]})",
     3,
     {"AudioChocKim", "AudioTiemPush", "AudioUhOh_BOY", "AudioTiemPull"},
     [](const ActionBase& tool) {
       const auto& syringe = dynamic_cast<const ActionBotox&>(tool);
       // Three spots start with a marker each; one injection leaves two, and the manager's count
       // stands at 1.
       EXPECT_EQ(CountShown(syringe.tutMoves), 2) << "the marker of the injected spot is gone";
       EXPECT_EQ(Spots(tool).intCheck, 1);
     },
     [](const ActionBase& tool) {
       EXPECT_EQ(CountShown(Spots(tool).spriteBotox), 0) << "every blemish faded";
       EXPECT_EQ(CountShown(dynamic_cast<const ActionBotox&>(tool).tutMoves), 0);
     }},
    {"Lipo",
     "actionLipo",
     TypeLevel::NOVA,
     3,
     R"({"points": [[500, 760]], "layers": ["fat_chin"], "extra": {"turnOn": ["highlight"], "pushAt": [[500, 740]]}})",
     1,
     {"AudioChocKim", "AudioTiemPull"},
     nullptr,
     [](const ActionBase& tool) {
       EXPECT_FALSE(ObjectShown(&Fat(tool).spriteBotox->gameObject())) << "the fat is gone";
       // The entry lists one layer to turn on, so exactly one must be showing once the fat is
       // hidden.
       EXPECT_EQ(CountShown(Fat(tool).objTurnOn), 1) << "the slim look shows";
       EXPECT_FALSE(ObjectShown(dynamic_cast<const ActionLipo&>(tool).tutMove.Get()));
     }},
};

class MedicinePrefabsTest : public MedicinePrefabsWorld,
                            public ::testing::WithParamInterface<MedicineCase> {};

TEST_P(MedicinePrefabsTest, AFingerFollowingTheTargetsFinishesTheStep) {
  const MedicineCase& c = GetParam();
  controller->typeLevel = c.level;
  ActionBase& tool = Build(c.field, c.entry);
  EXPECT_FALSE(tool.ObjectUpdate->gameObject().activeSelf()) << "no tool in view before its step";
  // Standing one step before the tool's own lets NextEnter start it in the ordinary way.
  controller->numNow = c.step - 1;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, c.step);
  EXPECT_EQ(tool.PendingTargets().size(), static_cast<size_t>(c.targets));
  EXPECT_FALSE(tool.IsGoalReached());

  // The number of touches must equal the number of targets: more would mean that a touch missed
  // its spot, fewer that one touch settled several.
  EXPECT_EQ(PlayToTheEnd(tool, c.step,
                         [&] {
                           if (c.midway) c.midway(tool);
                         }),
            c.targets)
      << "one touch per target";
  ASSERT_EQ(controller->numNow, c.step + 1) << "the level went on";
  EXPECT_TRUE(tool.IsGoalReached());
  EXPECT_TRUE(tool.PendingTargets().empty());
  // Two more seconds let the tool leave the view and would bring out a second handover, which
  // would push the number past the next step.
  Run(2);
  EXPECT_FALSE(tool.ObjectUpdate->gameObject().activeSelf());
  EXPECT_EQ(controller->numNow, c.step + 1) << "once";
  c.finished(tool);
  const std::set<std::string> heard = Heard();
  for (const std::string& sound : c.sounds) EXPECT_TRUE(heard.count(sound)) << sound << " was not heard";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MedicinePrefabsTest, ::testing::ValuesIn(kMedicineCases),
                         [](const auto& info) { return info.param.name; });

// One entry to be refused; the field is needed both to choose the prefab and to check that the
// message names it.
struct BadMedicineEntry {
  const char* name;
  const char* field;
  const char* entry;
  const char* fault;  // part of the message
};
void PrintTo(const BadMedicineEntry& c, std::ostream* os) { *os << c.name; }

class MedicinePrefabsBadEntryTest : public MedicinePrefabsWorld,
                                    public ::testing::WithParamInterface<BadMedicineEntry> {};

TEST_P(MedicinePrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  const BadMedicineEntry& c = GetParam();
  // Children are counted before the build so that a refusal can be shown to leave neither a tool
  // nor a picture behind. The trailing underscore keeps the local from hiding the member it is
  // read from.
  const int tools_ = tools->transform().childCount();
  const int onCharacter = rig.Root().transform().childCount();
  try {
    Build(c.field, c.entry);
    FAIL() << "built";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
  }
  // Checked after the catch, when the exception has already left the prefab; a prefab that created
  // objects before it looked at the entry would fail here.
  EXPECT_EQ(tools->transform().childCount(), tools_) << "nothing is built";
  EXPECT_EQ(rig.Root().transform().childCount(), onCharacter) << "nothing is put on the character";
}

// The lists are paired with the points by position, so a count that doesn't match is refused: two
// pictures for three wounds, or one injection place for two spots. The others lack a needed part,
// give a value of the wrong type, such as 1 for a bool, or ask the fat removal to treat two spots.
INSTANTIATE_TEST_SUITE_P(
    Entries, MedicinePrefabsBadEntryTest,
    ::testing::Values(
        BadMedicineEntry{"CreamWithoutWounds", "actionMedicines", "{}", "at least one point"},
        BadMedicineEntry{"WoundPicturesNotPerPoint", "actionMedicines",
                         R"({"points": [[1, 1], [2, 2], [3, 3]], "layers": ["wound_cut", "wound_scratch"]})",
                         "one per point"},
        BadMedicineEntry{"CreamIsSmallNotABool", "actionMedicines",
                         R"({"points": [[1, 1]], "extra": {"isSmall": 1}})", "'isSmall' is true or false"},
        BadMedicineEntry{"InjectionWithoutSpots", "actionBotox", R"({"layers": ["wrinkles_frown"]})",
                         "at least one point"},
        BadMedicineEntry{"InjectionWithoutBlemish", "actionBotox", R"({"points": [[1, 1]]})", "blemish"},
        BadMedicineEntry{
            "InjectAtNotPerSpot", "actionBotox",
            R"({"points": [[1, 1], [2, 2]], "layers": ["wrinkles_frown"], "extra": {"injectAt": [[1, 1]]}})",
            "'injectAt' needs one place per point"},
        BadMedicineEntry{"LipoWithTwoSpots", "actionLipo",
                         R"({"points": [[1, 1], [2, 2]], "layers": ["fat_chin"]})", "exactly one spot"},
        BadMedicineEntry{"LipoWithoutFat", "actionLipo", R"({"points": [[1, 1]]})", "character layer"},
        BadMedicineEntry{"LipoTurnOnNotAList", "actionLipo",
                         R"({"points": [[1, 1]], "layers": ["fat_chin"], "extra": {"turnOn": "highlight"}})",
                         "'turnOn' is a list"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tessel::Testing
