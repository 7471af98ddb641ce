/*
 * Plays the eye tools and the living eyes through simulated frames and touches. The dropper
 * follows the finger until it reaches an eye, flies above it by itself, and gets control back when
 * the drop animation reports its end. The eye swap drags spare eyes from a tray into sockets and
 * hides the old ones there. Both steps end in a frame after their checks are full, slide off and
 * advance the level. Replay cases then restore the same steps from a saved choice, and the last
 * tests hold the pupils within their limits around the rest position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/eyes/ActionEyeDrop.h"
#include "game/tools/eyes/ActionMoveEye.h"
#include "game/tools/eyes/CheckMoveEye.h"
#include "game/tools/eyes/EventAnimEyes.h"
#include "game/tools/eyes/EyeAnim.h"
#include "game/tools/eyes/EyeChecks.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// BRIDE puts in eye drops at step 3; GZ_DJ swaps eyes at its last step, 5.
class EyeWorld : public ToolTestWorld {
 protected:
  // From here on, playing confetti means that a step started it.
  EyeWorld() { confetti->Stop(true); }

  GameObject& RedOverlay(Vector3 at) {
    GameObject& object = Marker("EyeRed", at).gameObject();
    object.AddComponent<Engine::SpriteRenderer>().sprite = std::make_shared<Engine::Sprite>();
    return object;
  }

  // A dropper whose eyes sit at `eyes`; each eye's drop position is 1 unit above it.
  ActionEyeDrop& Dropper(const std::vector<Vector3>& eyes, float reach = 0.3f) {
    auto& dropper = Tool<ActionEyeDrop>("EyeDrop");
    checks = &GameObject::Create("EyeChecks").AddComponent<EyeChecks>();
    checks->distanceCheck = reach;
    checks->actionEyeDrop = &dropper;
    for (Vector3 eye : eyes) {
      // The three lists share one index: eye k is found at pointsCheck[k], dropped on from
      // posMove[k] and has its redness in eyesRed[k].
      checks->pointsCheck.emplace_back(&Marker("Eye", eye, &checks->gameObject()));
      checks->posMove.emplace_back(&Marker("DropAt", eye + Vector3{0, 1, 0}, &checks->gameObject()));
      checks->eyesRed.emplace_back(&RedOverlay(eye));
    }
    dropper.eyeChecks = checks;
    GameObject& animated = dropper.ObjectUpdate->gameObject();
    animator = &AnimatorWith(animated, {"isDrop"});
    // The relay knows both the checks and the dropper, since a drop has to count an eye and also
    // give the dropper back to the finger.
    auto& relay = animated.AddComponent<EventAnimEyes>();
    relay.eyeChecks = checks;
    relay.actionEyeDrop = &dropper;
    controller->actionEyeDrop = &dropper;
    return dropper;
  }

  void PressAt(Vector3 at) {
    // Input is only queued here; the frame that follows delivers it.
    world->input.Queue(Engine::Input::PointerKind::Down, Screen(at));
    Run(frame);
  }
  // The finger goes down at `from` and moves in a straight line to `to`, still held.
  void FingerPath(Vector3 from, Vector3 to, int frames = 6) {
    PressAt(from);
    // Starts at 1 because the press already covers `from`, and ends exactly on `to`: with 6 frames
    // the finger moves in sixths. No release is queued, so the caller has to call Lift.
    for (int i = 1; i <= frames; ++i) {
      world->input.Queue(Engine::Input::PointerKind::Move,
                         Screen(Vector3::Lerp(from, to, static_cast<float>(i) / frames)));
      Run(frame);
    }
  }
  bool RedShown(int eye) const { return checks->eyesRed[eye]->activeSelf(); }

  EyeChecks* checks = nullptr;
  Engine::Animator* animator = nullptr;
};

// The dropper chooses at most one eye per call, the first in list order within reach.
struct PickCase {
  const char* name;
  std::vector<Vector3> eyes;
  Vector2 touch;
  std::vector<int> taken;  // eyes chosen by repeated calls at the same spot, in order
};
// GoogleTest finds this through the parameter's namespace and prints the name; without it, a
// failure would show the struct as raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class EyePickTest : public EyeWorld, public ::testing::WithParamInterface<PickCase> {};

TEST_P(EyePickTest, OneEyePerCallInListOrder) {
  const PickCase& c = GetParam();
  ActionEyeDrop& dropper = Dropper(c.eyes);
  // Eyes are looked for while the dropper follows the finger, so the test turns following on by
  // hand instead of playing the entrance.
  dropper.StartTouchMove();
  std::vector<int> taken;
  // Makes one call more than there are eyes, which shows that an eye already taken is not chosen
  // again.
  for (size_t call = 0; call <= c.eyes.size(); ++call) {
    const int before = checks->intCheck;
    checks->CheckObject(c.touch);
    ASSERT_LE(checks->intCheck, before + 1) << "more than one eye in one call";
    if (checks->intCheck > before) {
      // intCheck tells that an eye was chosen, numCheckNow which one.
      taken.push_back(checks->numCheckNow);
      EXPECT_FALSE(dropper.isStartUpdate) << "the dropper leaves the finger to fly to the eye";
      // The choice switched following off. Switching it on again stands for the end of a drop, so
      // the next call can choose.
      dropper.StartTouchMove();
    }
  }
  EXPECT_EQ(taken, c.taken);
  EXPECT_FALSE(checks->isFullDone) << "choosing is not landing";
}

// In ListOrderNotNearness eye 0 is 0.25 away and eye 1 only 0.05, yet eye 0 goes first because it
// is earlier in the list. Reach is inclusive: 0.3 counts and 0.31 does not.
INSTANTIATE_TEST_SUITE_P(
    EyeDrop, EyePickTest,
    ::testing::Values(PickCase{"BothInReach", {{0, 0, 0}, {0.2f, 0, 0}}, {0.1f, 0}, {0, 1}},
                      PickCase{"ListOrderNotNearness", {{0.25f, 0, 0}, {0.05f, 0, 0}}, {0, 0}, {0, 1}},
                      PickCase{"ExactlyAtReach", {{0.3f, 0, 0}}, {0, 0}, {0}},
                      PickCase{"JustOutOfReach", {{0.31f, 0, 0}}, {0, 0}, {}},
                      PickCase{"OnlyTheNearOne", {{2, 0, 0}, {0, 0, 0}}, {0, 0}, {1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EyeWorld, EyeDropsFlyDropFadeAndEndAfterTheLastDrop) {
  auto& eyes = GameObject::Create("Pupils").AddComponent<EyeAnim>();
  LevelManager::Instance()->eyeAnim = &eyes;
  const std::vector<Vector3> at{{-1, 0, 0}, {1, 0, 0}};
  ActionEyeDrop& dropper = Dropper(at);
  controller->typeLevel = TypeLevel::BRIDE;
  controller->numNow = 2;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 3);
  EXPECT_EQ(eyes.toolFollow.Get(), dropper.tranformCheck.Get()) << "the living eyes watch the dropper";
  EXPECT_FALSE(dropper.isStartUpdate);
  // The dropper does not follow the finger until its opening animation has ended.
  Event(dropper, "AnimOpenEnd");
  ASSERT_TRUE(dropper.isStartUpdate);

  for (int eye = 0; eye < 2; ++eye) {
    SCOPED_TRACE("eye " + std::to_string(eye));
    const Vector3 dropAt = at[eye] + Vector3{0, 1, 0};
    Drag(dropper, {at[eye]});
    EXPECT_FALSE(dropper.isStartUpdate) << "the dropper no longer follows the finger";
    Lift();
    Run(0.5);
    // The flag is flipped, not set. Before the first drop it is false and becomes true; before the
    // second it is still true and becomes false. That is why the expected value depends on the
    // eye.
    EXPECT_EQ(animator->GetBool("isDrop"), eye == 1) << "no drop before it arrives";
    // Makes 1.1 s since the release, by which time the flight is over.
    Run(0.6);
    EXPECT_NEAR(Vector3::Distance(dropper.ObjectUpdate->position(), dropAt), 0, 1e-3f);
    EXPECT_EQ(animator->GetBool("isDrop"), eye == 0) << "every drop flips the animator's flag";

    Event(dropper, "BatNap");
    EXPECT_EQ(LastStart(), "AudioBatNap");
    // This event, not the arrival, counts the eye as treated, so the set is full after the second
    // one.
    Event(dropper, "EventCheckEye");
    EXPECT_EQ(LastStart(), "AudioNhoMat");
    EXPECT_EQ(checks->isFullDone, eye == 1);
    // Looks at the redness twice, at 0.3 s and 0.6 s after the event: the object is still active
    // the first time and off the second.
    Run(0.3);
    EXPECT_TRUE(RedShown(eye)) << "the redness fades before it goes";
    Run(0.3);
    EXPECT_FALSE(RedShown(eye));
    if (eye == 0) EXPECT_TRUE(RedShown(1));

    Event(dropper, "AnimDropEnd");
    ASSERT_TRUE(dropper.isStartUpdate);
    // The set is full now and following is on, so another drag would run frames that finish the
    // step before the checks below the loop.
    if (eye == 1) break;
    // A lifted finger lets the dropper glide back to where it dropped, not where it came in.
    Drag(dropper, {{0, -3, 0}});
    Lift();
    Run(3);
    EXPECT_NEAR(Vector3::Distance(dropper.ObjectUpdate->position(), dropAt), 0, 0.01f);
  }

  // isFullDone has been true since the last EventCheckEye, but the step held on while following
  // was off. AnimDropEnd switched it on, and this frame finishes.
  Run(frame);
  EXPECT_FALSE(dropper.isStartUpdate) << "the step finishes on the frame after the drop ends";
  EXPECT_TRUE(confetti->isPlaying()) << "praise every time";
  Run(0.4);
  EXPECT_EQ(controller->numNow, 3) << "the slide waits half a second, then takes one";
  // 0.4 + 1.2 = 1.6 s, just past the 1.5 s of waiting and sliding.
  Run(1.2);
  EXPECT_NEAR(dropper.ObjectUpdate->position().x, 12, 1e-3f);
  EXPECT_EQ(controller->numNow, 4);
}

// The eye swap of GZ_DJ: two spare eyes on a tray, and sockets designers place.
class EyeSwapWorld : public EyeWorld {
 protected:
  ActionMoveEye& Swap(const std::vector<Vector3>& sockets, float reach = 0.3f) {
    // Holds back the start of the new components until this function returns, so they start with
    // the fields set below.
    Engine::World::BuildScope scope(*world);
    GameObject& step = GameObject::Create("EyeSwap");
    swap = &step.AddComponent<ActionMoveEye>();
    swap->isZoomOut = true;
    GameObject& trayObject = GameObject::Create("Tray", &step);
    trayObject.transform().SetPosition({0, -5, 0});
    tray = &trayObject.AddComponent<Engine::DesignerTween>();
    tray->autoPlay = false;
    tray->endValue = trayObject.transform().position();  // it stands still in these tests
    trayAnimator = &AnimatorWith(trayObject, {"isStart"});
    swap->entranceTween = tray;
    // The spare eyes are children of the tray and ride along when it slides.
    for (Vector3 at : {Vector3{-1, -5, 0}, Vector3{1, -5, 0}}) {
      auto& spare = Marker("SpareEye", at, &trayObject).gameObject().AddComponent<Engine::BoxCollider2D>();
      // A touch picks a spare eye within 0.3 of its centre on each axis, so the two boxes leave a
      // gap around x = 0.
      spare.size = {0.6f, 0.6f};
      swap->eyesFake.emplace_back(&spare);
    }
    // Eye 0 is only the starting value; grabbing another spare eye makes that one the moved
    // object.
    swap->ObjectUpdate = &swap->eyesFake[0]->transform();
    swap->tranformCheck = swap->ObjectUpdate;
    sockets_ = &GameObject::Create("Sockets").AddComponent<CheckMoveEye>();
    sockets_->distanceCheck = reach;
    sockets_->actionMoveEye = swap;
    for (Vector3 at : sockets) {
      sockets_->pointsCheck.emplace_back(&Marker("Socket", at, &sockets_->gameObject()));
      // Old eye k lies on socket k and is what disappears when that socket is filled.
      sockets_->eyeOlds.emplace_back(&Marker("OldEye", at).gameObject());
    }
    swap->checkMoveEye = sockets_;
    controller->actionMoveEye = swap;
    controller->typeLevel = TypeLevel::GZ_DJ;
    controller->numNow = 4;
    return *swap;
  }
  Engine::Transform& Spare(int k) const { return swap->eyesFake[k]->transform(); }
  bool OldShown(int k) const { return sockets_->eyeOlds[k]->activeSelf(); }

  ActionMoveEye* swap = nullptr;
  Engine::DesignerTween* tray = nullptr;
  Engine::Animator* trayAnimator = nullptr;
  CheckMoveEye* sockets_ = nullptr;
};

TEST_F(EyeSwapWorld, PickedEyesFillSocketsAndTheTraySlidesOff) {
  Swap({{-1, 1, 0}, {1, 1, 0}});
  // Without this the count of vibrations below would not move.
  gameManager->isVibration = true;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 5);
  swap->StartTouchMove();
  EXPECT_TRUE(trayAnimator->GetBool("isStart")) << "the tray opens as touch begins";

  // The finger goes down on the second spare eye: it is the one that moves.
  FingerPath(Spare(1).position(), {0, -2, 0});
  EXPECT_EQ(swap->ObjectUpdate.Get(), &Spare(1));
  EXPECT_NEAR(Vector3::Distance(Spare(1).position(), {0, -2, 0}), 0, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(Spare(0).position(), {-1, -5, 0}), 0, 1e-3f);
  Lift();
  // A touch beside every spare eye drags the one picked last, at the offset it was grabbed at.
  const Vector3 before = Spare(1).position();
  // The press falls between the two boxes, so no new eye is grabbed. The finger moves up by 1 and
  // eye 1 goes from (0, -2) to (0, -1), keeping its distance to the finger.
  FingerPath({0, -3.5f, 0}, {0, -2.5f, 0});
  EXPECT_NEAR(Vector3::Distance(Spare(1).position(), before + Vector3{0, 1, 0}), 0, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(Spare(0).position(), {-1, -5, 0}), 0, 1e-3f);
  Lift();
  Run(3);
  EXPECT_NEAR(Vector3::Distance(Spare(1).position(), {1, -5, 0}), 0, 0.01f) << "it glides back to the tray";

  const int vibrations = Engine::Haptics::Count();
  // Socket 1 is filled first, so filling does not depend on list order. The straight way up at x =
  // 1 stays 2 units clear of socket 0.
  FingerPath(Spare(1).position(), {1, 1, 0});
  EXPECT_FALSE(OldShown(1));
  EXPECT_TRUE(OldShown(0));
  EXPECT_FALSE(Spare(1).gameObject().activeSelf());
  EXPECT_EQ(LastStart(), "AudioMoney");
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 1);
  Lift();
  FingerPath(Spare(0).position(), {-1, 1, 0});
  EXPECT_FALSE(OldShown(0));
  EXPECT_TRUE(sockets_->isFullDone);

  // The last socket was filled during the drag; this frame lets the step see it and end.
  Run(frame);
  EXPECT_FALSE(swap->isStartUpdate);
  Run(0.4);
  EXPECT_EQ(controller->numNow, 5);
  Run(1.2);
  EXPECT_NEAR(tray->transform().position().x, 12, 1e-3f) << "the tray slides, not the eye";
  EXPECT_NE(controller->numNow, 5) << "the level went on to its finale";
  EXPECT_FALSE(tray->gameObject().activeSelf());
}

// Unlike the dropper, one call here takes every socket in reach: the touch at x = 0.1 is 0.1 from
// the first two and 2.9 from the third. Each filled socket vibrates once, hence + 2.
TEST_F(EyeSwapWorld, OneEyeNearTwoSocketsFillsBoth) {
  Swap({{0, 1, 0}, {0.2f, 1, 0}, {3, 1, 0}});
  gameManager->isVibration = true;
  const int vibrations = Engine::Haptics::Count();
  sockets_->CheckFullPoints({0.1f, 1});
  EXPECT_FALSE(OldShown(0));
  EXPECT_FALSE(OldShown(1));
  EXPECT_TRUE(OldShown(2));
  EXPECT_EQ(sockets_->intCheck, 2);
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 2);
  sockets_->CheckFullPoints({0.1f, 1});
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 2) << "filled sockets stay quiet";
  EXPECT_FALSE(sockets_->isFullDone);
}

TEST_F(EyeSwapWorld, OfferShowsTheSpareEyesAndNextSkipsTheSwap) {
  Swap({{0, 1, 0}});
  // Hidden beforehand, so that finding them active later proves the offer shows them.
  for (const auto& spare : swap->eyesFake) spare->gameObject().SetActive(false);
  controller->typeLevel = TypeLevel::WITCH;  // offers the swap at step 8
  controller->numNow = 7;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 8);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(NextShown());
  for (const auto& spare : swap->eyesFake) EXPECT_TRUE(spare->gameObject().activeSelf());
  // Nothing was picked, so Next saves 1, the value that means the offer was declined.
  PressNext();
  EXPECT_EQ(data->GetNumChooseNow(0), 1);
  EXPECT_EQ(controller->sttChoose, 1);
  EXPECT_EQ(controller->numNow, 9);
  EXPECT_TRUE(OldShown(0)) << "a skipped swap keeps the old eyes";
}

// The resume replay: SANTA offers the drops at step 8, WITCH the swap; both resume at step 9.
// An offered step read its slot in play whether its card was free or behind a video, so the
// replay reads it the same way.
struct ReplayCase {
  const char* name;
  bool swapEyes;
  bool isVideo;
  // 0 for an item that was taken, 1 for one that was skipped.
  int savedChoice;
  bool finished;
  // The slot index after the replay. It is 1 in each row, because a skipped offer uses up its slot
  // too.
  int sttChoose;
};
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class EyeReplayTest : public EyeSwapWorld, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(EyeReplayTest, FinishedEyesArePutInPlace) {
  const ReplayCase& c = GetParam();
  data->SetNumChooseNow(0, c.savedChoice);
  // Collects the old eyes or the red overlays, so both tools can be checked by one loop.
  std::vector<GameObject*> leftovers;  // what a finished step removes
  if (c.swapEyes) {
    Swap({{-1, 1, 0}, {1, 1, 0}});
    swap->isVideo = c.isVideo;
    controller->typeLevel = TypeLevel::WITCH;
    for (const auto& old : sockets_->eyeOlds) leftovers.push_back(old.Get());
  } else {
    ActionEyeDrop& dropper = Dropper({{-1, 0, 0}, {1, 0, 0}});
    dropper.isVideo = c.isVideo;
    controller->typeLevel = TypeLevel::SANTA;
    for (const auto& red : checks->eyesRed) leftovers.push_back(red.Get());
  }
  // Replays the steps before 9, among them the offered step 8.
  controller->EndAction(9);
  for (GameObject* left : leftovers) EXPECT_EQ(left->activeSelf(), !c.finished);
  EXPECT_EQ(controller->sttChoose, c.sttChoose);
  EXPECT_EQ(controller->isWatchVideo, c.finished) << "a taken item counts for the final offers";
}

// The free and the video rows of the drops agree in pairs: the saved choice decides, not isVideo.
INSTANTIATE_TEST_SUITE_P(Eyes, EyeReplayTest,
                         ::testing::Values(ReplayCase{"DropsFreeTaken", false, false, 0, true, 1},
                                           ReplayCase{"DropsFreeSkipped", false, false, 1, false, 1},
                                           ReplayCase{"DropsTaken", false, true, 0, true, 1},
                                           ReplayCase{"DropsSkipped", false, true, 1, false, 1},
                                           ReplayCase{"SwapFreeSkipped", true, false, 1, false, 1},
                                           ReplayCase{"SwapTaken", true, true, 0, true, 1},
                                           ReplayCase{"SwapSkipped", true, true, 1, false, 1}),
                         [](const auto& info) { return info.param.name; });

// The living eyes, resting at (1, 2), looking at a tool held still at each spot.
struct LookCase {
  const char* name;
  Vector2 tool;
  Vector2 offset;  // where the pupils settle, from their rest position
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class EyeLookWorld : public EyeWorld {
 protected:
  EyeAnim& Pupils() {
    auto& eyes = Marker("Pupils", {1, 2, 0}).gameObject().AddComponent<EyeAnim>();
    LevelManager::Instance()->eyeAnim = &eyes;
    // Lets the eyes start at (1, 2) before a test gives them a tool, since their limits are
    // measured from that rest position.
    Run(frame);
    return eyes;
  }
};

class EyeLookTest : public EyeLookWorld, public ::testing::WithParamInterface<LookCase> {};

TEST_P(EyeLookTest, FollowingTheToolStaysInsideTheEye) {
  const LookCase& c = GetParam();
  EyeAnim& eyes = Pupils();
  // The tool sits at depth 5 to show that the pupils follow x and y and keep their own z.
  eyes.toolFollow = &Marker("Tool", {c.tool.x, c.tool.y, 5});
  // Glance 0 follows the tool. The long time on the next line keeps another glance from being
  // drawn within the 4 seconds.
  eyes.typeRandom = 0;
  eyes.timeRdType = 1000;  // one long glance at the tool
  Run(4);
  const Vector3 at = eyes.transform().position();
  EXPECT_NEAR(at.x - 1, c.offset.x, 1e-3f);
  EXPECT_NEAR(at.y - 2, c.offset.y, 1e-3f);
  EXPECT_FLOAT_EQ(at.z, 0);
}

// Offsets are limited to 0.1 left, right and up but 0.05 down, each axis by itself. For
// UpRightEdge the tool is 0.5 to the right and 0.07 up: x is cut to 0.1 while y stays 0.07.
INSTANTIATE_TEST_SUITE_P(EyeAnim, EyeLookTest,
                         ::testing::Values(LookCase{"Inside", {1.05f, 2.02f}, {0.05f, 0.02f}},
                                           LookCase{"FarRight", {9, 2}, {0.1f, 0}},
                                           LookCase{"FarLeft", {-9, 2}, {-0.1f, 0}},
                                           LookCase{"FarUp", {1, 9}, {0, 0.1f}},
                                           LookCase{"FarDown", {1, -9}, {0, -0.05f}},
                                           LookCase{"DownLeftCorner", {-4, -4}, {-0.1f, -0.05f}},
                                           LookCase{"UpRightEdge", {1.5f, 2.07f}, {0.1f, 0.07f}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EyeLookWorld, WanderingNeverLeavesTheEyeAndUsesEveryGlance) {
  EyeAnim& eyes = Pupils();
  Engine::Transform& tool = Marker("Tool", {0, 0, 0});
  eyes.toolFollow = &tool;
  // Marks each glance drawn; typeRandom is used as the index and has to stay below kGlanceModes.
  bool modes[EyeAnim::kGlanceModes] = {};
  float furthestX = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    // Moves the tool every frame over a grid from -9 to 9 in x and -6 to 6 in y, mostly far
    // outside the eye, so following it keeps running into the limits.
    tool.SetPosition({static_cast<float>(i % 7) * 3 - 9, static_cast<float>(i % 5) * 3 - 6, 0});
    Run(frame);
    const Vector3 at = eyes.transform().position();
    // The small margin is for float rounding, not for real movement past the limit.
    ASSERT_GE(at.x, 1 - 0.1f - 1e-5f) << "frame " << i;
    ASSERT_LE(at.x, 1 + 0.1f + 1e-5f) << "frame " << i;
    ASSERT_GE(at.y, 2 - 0.05f - 1e-5f) << "frame " << i;
    ASSERT_LE(at.y, 2 + 0.1f + 1e-5f) << "frame " << i;
    // The time left may drop below zero by up to one frame before a new glance is drawn.
    ASSERT_GE(eyes.timeRdType, -frame);
    ASSERT_LE(eyes.timeRdType, EyeAnim::kGlanceMaxSeconds);
    modes[eyes.typeRandom] = true;
    furthestX = std::max(furthestX, std::abs(at.x - 1));
  }
  for (bool seen : modes) EXPECT_TRUE(seen);
  // Eyes that never left their rest position would pass the range checks above, so some real
  // movement is required.
  EXPECT_GT(furthestX, 0.03f) << "the eyes do move";
}

}  // namespace
}  // namespace Tessel::Testing
