/*
 * Builds the eye swap tool from a JSON entry through its prefab and plays it with queued pointer
 * events. The first fixture puts the finished tool in the controller's table, so a test can enter
 * the level script at the swap's step, pick the offer card, wait until touch starts and then drag
 * spare eyes onto the sockets. What the player sees is checked through active flags, and progress
 * through the list of pending targets and the step number. A second, parameterised fixture hands
 * the same prefab malformed entries and inspects the text of the exception.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/ToolEntry.h"
#include "engine/render/SortingLayers.h"
#include "game/level/ToolTable.h"
#include "game/tools/eyes/ActionMoveEye.h"
#include "game/tools/eyes/CheckMoveEye.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::CharacterRig;
using Content::ToolEntry;
using Engine::Vector3;

const Engine::ArtLibrary::Parameters kEyeLook{
    {"skin", "#9ccf8a"}, {"skinShade", "#6f9f62"}, {"hair", "#2a1a30"},       {"hairShade", "#140a18"},
    {"eyes", "#3f7fd0"}, {"outfit", "#4a2a6a"},    {"outfitShade", "#2e1846"}};

// The witch's eye swap: two sockets, one old-eye layer split between them.
constexpr const char* kSwap =
    R"({"layers": ["eye_old"], "points": [[400, 474], [600, 474]], "rest": [500, 1150],
        "distanceCheck": 0.4, "extra": {"eyeColour": "#38a0e0"}})";
constexpr int kOfferStep = 8;  // WITCH's offered eye swap

class EyeSwapPrefab : public ToolTestWorld {
 protected:
  // Layers, the Tools parent and the rig must exist before the prefab is called, because the
  // context hands it references to the last two and the tool is built at once.
  EyeSwapPrefab() : rig(CharacterRig::Create("Character", {0, 0, 0}, kEyeLook)) {
    Engine::SortingLayers::Current().Add(CharacterRig::kLayer, 0);
    Engine::SortingLayers::Current().Add("Tool", 10);
    tools = &Engine::GameObject::Create("Tools");
    gameManager->isVibration = true;
    const ToolEntry entry = ToolEntry::FromJson("actionMoveEye", nlohmann::json::parse(kSwap));
    const Content::ToolPrefabs::Prefab* prefab = Content::ToolPrefabs::Find("actionMoveEye");
    // A gtest ASSERT_ cannot be used in a constructor, so a failed lookup throws here, before the
    // null pointer would be dereferenced.
    if (!prefab) throw std::runtime_error("the eye swap has no prefab");
    Content::PrefabContext context{rig, *controller, *tools};
    // Casting to a reference throws std::bad_cast if the prefab builds some other tool, so swap
    // cannot end up null.
    swap = &dynamic_cast<ActionMoveEye&>((*prefab)(context, entry));
    ToolTable::Named("actionMoveEye").Put(*controller, swap);
    controller->typeLevel = TypeLevel::WITCH;
  }

  // NextEnter moves on by one, so numNow is set one short: for step 8 it starts at 7.
  void EnterAt(int step) {
    controller->numNow = step - 1;
    controller->NextEnter();
  }
  // Stops at the first frame with touch on and gives up after 240 frames. A failed ASSERT_ leaves
  // this helper but does not end the calling test.
  void WaitForTray() {
    for (int i = 0; i < 240 && !swap->isStartUpdate; ++i) Run(frame);
    ASSERT_TRUE(swap->isStartUpdate) << "the tray never took the finger";
  }
  // The finger goes down in the middle of a spare eye and carries it to the socket.
  void Carry(size_t eye, Vector3 socket) {
    // Read once before the press: the eye moves with the finger afterwards, and the path has to
    // keep its starting point.
    const Vector3 middle = swap->eyesFake[eye]->transform().position();
    world->input.Queue(Engine::Input::PointerKind::Down, Screen(middle));
    Run(frame);
    // Twelve even steps, one frame each: i = 6 is halfway and i = 12 lands exactly on the socket.
    // The float divisor matters, as integer division would give 0 until the last step.
    for (int i = 1; i <= 12; ++i) {
      world->input.Queue(Engine::Input::PointerKind::Move, Screen(Vector3::Lerp(middle, socket, i / 12.0f)));
      Run(frame);
    }
    Lift();
  }
  bool OldShown(size_t socket) const { return swap->checkMoveEye->eyeOlds[socket]->activeSelf(); }

  CharacterRig rig;
  Engine::GameObject* tools = nullptr;
  ActionMoveEye* swap = nullptr;
};

TEST_F(EyeSwapPrefab, EachSpareEyeCarriedToASocketReplacesTheOldEyeThereAndTheTrayLeaves) {
  EnterAt(kOfferStep);
  ASSERT_TRUE(PanelShown()) << "the swap is offered on a card";
  Pick(0);
  Run(frame);
  WaitForTray();
  ASSERT_EQ(swap->eyesFake.size(), 2u);
  ASSERT_EQ(swap->checkMoveEye->eyeOlds.size(), 2u);
  // A copy taken while both sockets wait. The pending list shrinks to one after the first eye, so
  // asking again later would shift the indices.
  const std::vector<Vector3> sockets = swap->PendingTargets();
  ASSERT_EQ(sockets.size(), 2u) << "both sockets wait for an eye";

  // The right-hand spare eye first: the finger picks the eye it goes down on.
  Carry(1, sockets[1]);
  EXPECT_TRUE(OldShown(0));
  EXPECT_FALSE(OldShown(1)) << "the old eye in the filled socket is gone";
  EXPECT_FALSE(swap->eyesFake[1]->gameObject().activeSelf()) << "the carried eye went in";
  EXPECT_EQ(swap->PendingTargets().size(), 1u);
  EXPECT_FALSE(swap->IsGoalReached());

  Carry(0, sockets[0]);
  EXPECT_FALSE(OldShown(0));
  EXPECT_TRUE(swap->IsGoalReached());
  Run(2);  // the tray slides off
  EXPECT_EQ(controller->numNow, kOfferStep + 1) << "the step handed over";
  EXPECT_FALSE(swap->entranceTween->gameObject().activeSelf()) << "the tray is put away";
}

// The step is not entered and no finger is used, so EndAction alone has to produce the finished
// look.
TEST_F(EyeSwapPrefab, AResumedLevelShowsTheSwappedEyes) {
  swap->EndAction();
  EXPECT_FALSE(OldShown(0));
  EXPECT_FALSE(OldShown(1));
}

struct BadSwap {
  const char* name;
  const char* entry;
  const char* fault;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadSwap;
// failures then show the case name instead of raw bytes.
void PrintTo(const BadSwap& c, std::ostream* os) { *os << c.name; }

// Not based on EyeSwapPrefab, whose constructor would already build a good swap.
class EyeSwapMalformed : public ToolTestWorld, public ::testing::WithParamInterface<BadSwap> {};

TEST_P(EyeSwapMalformed, IsRefusedNamingTheField) {
  CharacterRig rig = CharacterRig::Create("Character", {0, 0, 0}, kEyeLook);
  Engine::GameObject& tools = Engine::GameObject::Create("Tools");
  Content::PrefabContext context{rig, *controller, tools};
  const ToolEntry entry = ToolEntry::FromJson("actionMoveEye", nlohmann::json::parse(GetParam().entry));
  // Caught by hand because the message is checked too: it must hold both the tool's name and the
  // word for the bad field.
  try {
    (*Content::ToolPrefabs::Find("actionMoveEye"))(context, entry);
    ADD_FAILURE() << "built";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("actionMoveEye"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().fault), std::string::npos) << e.what();
  }
}

// The last case has three layers for two points. One layer shared by both sockets, as in kSwap, is
// accepted, and so the count that fits neither one nor two is the one tried here.
INSTANTIATE_TEST_SUITE_P(Entries, EyeSwapMalformed,
                         ::testing::Values(BadSwap{"NoSockets", R"({"layers": ["eye_old"]})", "point"},
                                           BadSwap{"NoOldEyes", R"({"points": [[400, 474]]})", "layer"},
                                           BadSwap{"LayersNeitherOneNorPerSocket",
                                                   R"({"layers": ["eye_old", "eye_old", "eye_old"],
                                                       "points": [[400, 474], [600, 474]]})",
                                                   "layer"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
