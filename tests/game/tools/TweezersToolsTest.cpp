/*
 * Plays three steps in which the finger carries something to a place: tweezers to worms, a tooth
 * to its gap and a tongue to a mark. Each part has a world class that builds the scene and
 * registers the tool with the level controller, and the tests then enter the step, drag and let
 * time run. Reaching the place is often not the end: a flight, a pull-out animation or a follow-up
 * move comes between, and the step number must change only after it, and only once. Other tests
 * replay a finished step, as a resumed level does, and expect the end state without any dragging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/DesignerTween.h"
#include "game/core/LevelConversation.h"
#include "game/tools/mouth/ActionMoveTongue.h"
#include "game/tools/mouth/ActionToothMove.h"
#include "game/tools/mouth/CheckMoveTongue.h"
#include "game/tools/tweezers/ActionMoveZip.h"
#include "game/tools/tweezers/EndAnimZip.h"
#include "game/tools/tweezers/WormZip.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// ----- tweezers -----

// STRIKER pulls worms at step 3; the worm level plays the worm music from its start.
class TweezersWorld : public ToolTestWorld {
 protected:
  static constexpr float kPullSeconds = 0.5f;  // the worms' pull-out animation here
  static constexpr int kStep = 3;

  TweezersWorld() {
    // The level type and step number together decide which tool the controller enters, so both
    // must fit the tweezers. The girl's voice set is chosen here because a later check expects the
    // sound name ending in _GIRL.
    controller->typeLevel = TypeLevel::STRIKER;
    auto& conversation = GameObject::Create("LevelConversation").AddComponent<LevelConversation>();
    conversation.isHaveWorm = true;
    conversation.typeSex = TypeSex::GIRL;
    LevelManager::Instance()->levelConversation = &conversation;
  }

  // Tweezers with a worm at each point; each worm's grab position is 1 unit above it. Worms
  // listed in `still` have no animator.
  ActionMoveZip& Tweezers(const std::vector<Vector3>& at, float reach = 0.3f, std::vector<int> still = {}) {
    auto& tweezers = Tool<ActionMoveZip>("Tweezers");
    worms = &GameObject::Create("Worms").AddComponent<WormZip>();
    worms->distanceCheck = reach;
    worms->ActionMoveZip = &tweezers;
    for (size_t i = 0; i < at.size(); ++i) {
      GameObject& worm = Marker("Worm", at[i], &worms->gameObject()).gameObject();
      const bool animated = std::find(still.begin(), still.end(), static_cast<int>(i)) == still.end();
      // The three lists run in parallel: index i is the same worm in wormsSpine, pointsCheck and
      // posMove. A worm without an animator therefore still gets a null entry, since leaving it
      // out would shift the later worms.
      worms->wormsSpine.emplace_back(animated ? &PullOut(worm) : nullptr);
      // The clip's events are sent to the worm's own object, so the component that receives them
      // and reports to the tweezers has to sit there.
      worm.AddComponent<EndAnimZip>().actionMoveZip = &tweezers;
      worms->pointsCheck.emplace_back(&Marker("Head", at[i], &worm));
      worms->posMove.emplace_back(&Marker("GrabAt", at[i] + Vector3{0, 1, 0}, &worm));
    }
    tweezers.WormZip = worms;
    controller->actionMoveZip.emplace_back(&tweezers);
    return tweezers;
  }
  // Waits while "isStart" is off; the pull-out says "uh oh" and ends with "EndAnim".
  static Engine::Animator& PullOut(GameObject& worm) {
    auto pull = std::make_shared<Engine::AnimationClip>("Pull", kPullSeconds);
    // The line is due 0.1 s into a 0.5 s clip, and EndAnim on its last moment, so the worm is
    // finished only when the whole pull has played.
    pull->AddEvent(0.1f, "PlaySoundUhOh");
    pull->AddEvent(kPullSeconds, "EndAnim");
    auto states = std::make_shared<Engine::AnimatorController>();
    states->AddBool(WormZip::kStartParameter);
    states->AddState("Waiting", nullptr);
    states->AddState("Pull", pull);
    states->AddState("Out", nullptr);
    // Pull can be reached only through this boolean, so a worm stays in Waiting until the tweezers
    // set it.
    states->AddTransition("Waiting", "Pull").If(WormZip::kStartParameter);
    states->AddTransition("Pull", "Out").ExitTime(1);
    auto& animator = worm.AddComponent<Engine::Animator>();
    animator.SetController(states);
    return animator;
  }
  void EnterStep(ActionMoveZip& tweezers) {
    LevelManager::Instance()->levelConversation->Enter();  // the worm music starts with the level
    // NextEnter adds one, so the step before is set to land on step 3.
    controller->numNow = kStep - 1;
    controller->NextEnter();
    ASSERT_EQ(controller->numNow, kStep);
    tweezers.StartTouchMove();
  }
  // This and Pulling go through the worm's animator, so they may be used only for worms that have
  // one.
  bool WormShown(int k) const { return worms->wormsSpine[k]->gameObject().activeSelf(); }
  bool Pulling(int k) const { return worms->wormsSpine[k]->GetBool(WormZip::kStartParameter); }
  bool TweezersShown(const ActionMoveZip& tweezers) const {
    return tweezers.ObjectUpdate->gameObject().activeSelf();
  }

  WormZip* worms = nullptr;
};

// At most one worm per check, the first in list order within reach.
struct TweezersPickCase {
  const char* name;
  std::vector<Vector3> worms;
  Vector2 touch;
  std::vector<int> taken;  // worms taken by repeated checks at the same spot, in order
};
void PrintTo(const TweezersPickCase& c, std::ostream* os) { *os << c.name; }

class WormPickTest : public TweezersWorld, public ::testing::WithParamInterface<TweezersPickCase> {};

TEST_P(WormPickTest, OneWormPerCheckInListOrder) {
  const TweezersPickCase& c = GetParam();
  ActionMoveZip& tweezers = Tweezers(c.worms);
  std::vector<int> taken;
  // One check more than there are worms: with two in reach, the calls take worm 0, then worm 1,
  // then nothing. The extra call shows that a taken worm is not taken twice.
  for (size_t call = 0; call <= c.worms.size(); ++call) {
    // A worm taken in the previous pass took the tweezers off the finger, so they are put back
    // before the next check. No frame runs in this loop, so no flight or animation gets in the
    // way.
    tweezers.StartTouchMove();
    const std::vector<bool> before(c.worms.size(), false);
    // Before the first check the list of flags may still be empty, which counts as no worm taken.
    // It must be a copy, because CheckObject changes the flags it is compared with.
    const std::vector<bool> was = worms->isCheckDone.empty() ? before : worms->isCheckDone;
    worms->CheckObject(c.touch);
    const size_t already = taken.size();
    for (size_t k = 0; k < c.worms.size(); ++k)
      if (worms->isCheckDone[k] && !was[k]) taken.push_back(static_cast<int>(k));
    ASSERT_LE(taken.size(), already + 1) << "more than one worm in one check";
    EXPECT_EQ(tweezers.isStartUpdate, taken.size() == already)
        << "a taken worm takes the tweezers off the finger";
  }
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(worms->intCheck, static_cast<int>(c.taken.size()));
}

// Reach is 0.3 and includes its edge: a worm at exactly 0.3 is taken, one at 0.31 is not. In
// ListOrderNotNearness the worms are 0.25 and 0.05 from the touch, yet worm 0 goes first although
// worm 1 is nearer.
INSTANTIATE_TEST_SUITE_P(
    Worms, WormPickTest,
    ::testing::Values(TweezersPickCase{"BothInReach", {{0, 0, 0}, {0.2f, 0, 0}}, {0.1f, 0}, {0, 1}},
                      TweezersPickCase{
                          "ListOrderNotNearness", {{0.25f, 0, 0}, {0.05f, 0, 0}}, {0, 0}, {0, 1}},
                      TweezersPickCase{"ExactlyAtReach", {{0.3f, 0, 0}}, {0, 0}, {0}},
                      TweezersPickCase{"JustOutOfReach", {{0.31f, 0, 0}}, {0, 0}, {}},
                      TweezersPickCase{"OnlyTheNearOne", {{2, 0, 0}, {0, 0, 0}}, {0, 0}, {1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweezersWorld, EachWormIsFlownToPulledAndTheStepEndsOnTheLastPullWithTheMusicFading) {
  const std::vector<Vector3> at{{-1, 0, 0}, {1, 0, 0}};
  ActionMoveZip& tweezers = Tweezers(at);
  EnterStep(tweezers);
  // The music needs time to fade in before its volume can be compared with the full level;
  // otherwise the later fade-out check would have no firm starting point.
  Run(1.1);
  ASSERT_EQ(MusicClip(), "AudioWorm");
  ASSERT_NEAR(music->volume, sound->bgVol, 1e-3f) << "the worm music has faded in";

  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("worm " + std::to_string(k));
    const Vector3 grabAt = at[k] + Vector3{0, 1, 0};
    ASSERT_EQ(tweezers.PendingTargets(), std::vector<Vector3>{at[k]}) << "one worm at a time";
    Drag(tweezers, {at[k]});
    EXPECT_FALSE(tweezers.isStartUpdate) << "the tweezers leave the finger to fly";
    // The finger goes on to the other worm while they fly: nothing follows it.
    const Vector3 flying = tweezers.ObjectUpdate->position();
    // The finger goes right to the other worm, which would be taken here if the tweezers still
    // followed it or if checks went on during the flight.
    MoveThrough(tweezers, {at[1 - k]}, 3);
    EXPECT_EQ(worms->intCheck, k + 1) << "no worm is taken while the tweezers fly";
    EXPECT_GT(Vector3::Distance(tweezers.ObjectUpdate->position(), at[1 - k]), 0.5f) << "it flies on its own";
    EXPECT_GT(Vector3::Distance(tweezers.ObjectUpdate->position(), flying), 0.01f);
    Lift();
    // The flight is sampled on both sides of its end: 0.8 s more is still too early, and another
    // 0.2 s and a frame brings the tweezers to the grab position, 1 unit above the worm.
    Run(0.8);
    EXPECT_FALSE(Pulling(k)) << "the pull-out waits for the tweezers to arrive";
    Run(0.2 + frame);
    EXPECT_NEAR(Vector3::Distance(tweezers.ObjectUpdate->position(), grabAt), 0, 1e-3f);
    EXPECT_TRUE(Pulling(k));
    Run(2 * frame);
    EXPECT_FALSE(TweezersShown(tweezers)) << "the worm's animation shows the tweezers now";
    EXPECT_EQ(LastStart(), "AudioUhOh_GIRL") << "the dismay line of the character's voice set";
    EXPECT_EQ(controller->numNow, kStep) << "the step does not end on the last grab";
    // The clip has already run for a few frames, so a full clip length from here is sure to pass
    // its EndAnim event.
    Run(kPullSeconds);
    EXPECT_FALSE(WormShown(k)) << "a pulled worm goes";
    // After the second worm the step is over, so the tweezers do not come back and the checks
    // below would not hold.
    if (k == 1) break;
    EXPECT_TRUE(tweezers.isStartUpdate) << "the finger gets the tweezers back";
    EXPECT_TRUE(TweezersShown(tweezers));
    EXPECT_TRUE(WormShown(1));
    // Let go, they rest where they grabbed this worm.
    Drag(tweezers, {{0, -3, 0}});
    Lift();
    Run(3);
    EXPECT_NEAR(Vector3::Distance(tweezers.ObjectUpdate->position(), grabAt), 0, 0.01f);
  }

  EXPECT_EQ(controller->numNow, kStep + 1) << "the last pull-out hands over, with no exit slide";
  EXPECT_FALSE(TweezersShown(tweezers));
  EXPECT_TRUE(tweezers.IsGoalReached());
  // The fade-out is looked at halfway, when the volume must lie between zero and full, and again
  // after 1.1 s in total, when playback must have stopped.
  Run(0.5);
  EXPECT_GT(music->volume, 0) << "the music fades rather than stops";
  EXPECT_LT(music->volume, sound->bgVol);
  Run(0.6);
  EXPECT_FALSE(music->isPlaying()) << "the worm music is over";
  // Extra time lets any late second ending show itself as a step number that is too high.
  Run(1);
  EXPECT_EQ(controller->numNow, kStep + 1) << "the level advanced once";
}

TEST_F(TweezersWorld, AResumedLevelHasNoWormsAndNoWormMusic) {
  ActionMoveZip& tweezers = Tweezers({{-1, 0, 0}, {1, 0, 0}});
  LevelManager::Instance()->levelConversation->Enter();
  Run(1.1);
  // No step was entered and no worm touched: EndAction alone must hide the worms at once and fade
  // the music that the conversation started.
  tweezers.EndAction();
  EXPECT_FALSE(WormShown(0));
  EXPECT_FALSE(WormShown(1));
  Run(1.1);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(TweezersWorld, AWormWithoutAnimationIsTakenOutAtOnceRatherThanStallTheLevel) {
  // Logging is turned on because the test also expects the warning about the missing animator.
  Engine::Log::SetEnabled(true);
  ActionMoveZip& tweezers = Tweezers({{-1, 0, 0}, {1, 0, 0}}, 0.3f, {0, 1});
  EnterStep(tweezers);
  Drag(tweezers, {{-1, 0, 0}});
  Lift();
  // Only the flight is waited for. With no clip there is no EndAnim event to finish the worm, so
  // arrival itself must do it, or the tweezers would never return to the finger.
  Run(WormZip::kFlySeconds + 0.1);
  EXPECT_TRUE(tweezers.isStartUpdate) << "the finger has the tweezers back";
  Drag(tweezers, {{1, 0, 0}});
  Lift();
  Run(WormZip::kFlySeconds + 0.1);
  EXPECT_EQ(controller->numNow, kStep + 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "has no animator"));
}

// ----- tooth -----

// WITCH puts in the tooth at step 6; CLOWN offers it at step 4.
class ToothWorld : public ToolTestWorld {
 protected:
  ToothWorld() {
    // Clears the emitter so that confetti seen playing later can only come from the tooth's
    // praise.
    confetti->Stop(true);
    // Vibrations are observed through their log lines, which need logging turned on.
    Engine::Log::SetEnabled(true);
  }
  ActionToothMove& Tooth(Vector3 gap) {
    auto& tooth = Tool<ActionToothMove>("Tooth");
    // The gap is both the single check point and the place of the broken tooth, which the new one
    // replaces.
    tooth.checkPoints = &Points({gap});
    tooth.oldTooth = &Marker("OldTooth", gap).gameObject();
    controller->actionToothMove = &tooth;
    return tooth;
  }
  int VibrationLines(int milliseconds) const {
    int count = 0;
    // Only a line equal to the whole text counts: for 50 it must read "Vibra: 50", so other
    // lengths are not mixed in.
    for (const auto& line : logs.Lines()) count += line.text == "Vibra: " + std::to_string(milliseconds);
    return count;
  }
};

TEST_F(ToothWorld, TheToothGoesInAtOnceWithPraise) {
  gameManager->isVibration = true;
  ActionToothMove& tooth = Tooth({0, 2, 0});
  controller->typeLevel = TypeLevel::WITCH;
  controller->numNow = 5;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 6);
  tooth.StartTouchMove();
  sound->PlaySoundClean(TypeActionClean::TEETH);  // a loop left running by an earlier tool
  // Stopping at y = 1.5 leaves the tooth 0.5 from the gap, outside the 0.3 reach, so nothing may
  // happen yet.
  Drag(tooth, {{0, 1.5f, 0}});
  EXPECT_EQ(controller->numNow, 6);
  EXPECT_TRUE(tooth.oldTooth->activeSelf());
  // The two frames take the finger to y = 1.75 and then 2, which is 0.25 and 0 from the gap, so
  // the tooth comes within reach.
  MoveThrough(tooth, {{0, 2, 0}}, 2);
  Run(frame);
  EXPECT_EQ(controller->numNow, 7) << "the step ends at once, with no exit slide";
  EXPECT_FALSE(tooth.oldTooth->activeSelf()) << "the broken tooth is gone";
  EXPECT_FALSE(tooth.ObjectUpdate->gameObject().activeSelf());
  EXPECT_TRUE(confetti->isPlaying()) << "praise";
  EXPECT_NE(VoiceOf("AudioMoney"), nullptr);
  EXPECT_FALSE(ToolPlaying()) << "the tool loop stops";
  EXPECT_EQ(VibrationLines(50), 1);
  Lift();
  Run(2);
  EXPECT_EQ(controller->numNow, 7) << "the level advanced once";
}

// The resume replay of the tooth, played as a plain step or through its offer (which used a
// choice slot in play, free card or video), with its saved choice.
struct ToothReplay {
  const char* name;
  bool offered;
  bool isVideo;
  int saved;  // the choice slot's value
  bool broken;
  bool watchVideo;
  int slotsUsed;
};
void PrintTo(const ToothReplay& c, std::ostream* os) { *os << c.name; }

class ToothReplayTest : public ToothWorld, public ::testing::WithParamInterface<ToothReplay> {};

TEST_P(ToothReplayTest, PutsTheToothInPlaceAsThePlayerLeftIt) {
  const ToothReplay& c = GetParam();
  ActionToothMove& tooth = Tooth({0, 2, 0});
  tooth.isVideo = c.isVideo;
  // In an offer, 0 in the slot means the tooth was taken and 1 that it was skipped. The Given case
  // stores 1 and still expects the new tooth, since a plain step must ignore the slot and use
  // none.
  data->SetNumChooseNow(0, c.saved);
  if (c.offered)
    tooth.EndActionUIChoose();
  else
    tooth.EndAction();
  EXPECT_EQ(tooth.oldTooth->activeSelf(), c.broken);
  EXPECT_EQ(controller->isWatchVideo, c.watchVideo);
  EXPECT_EQ(controller->sttChoose, c.slotsUsed);
}

INSTANTIATE_TEST_SUITE_P(Tooth, ToothReplayTest,
                         ::testing::Values(ToothReplay{"Given", false, true, 1, false, false, 0},
                                           ToothReplay{"FreeOfferSkipped", true, false, 1, true, false, 1},
                                           ToothReplay{"VideoTaken", true, true, 0, false, true, 1},
                                           ToothReplay{"VideoSkipped", true, true, 1, true, false, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ToothWorld, AnOfferedToothSkippedWithNextLeavesTheBrokenOne) {
  ActionToothMove& tooth = Tooth({0, 2, 0});
  controller->typeLevel = TypeLevel::CLOWN;
  controller->numNow = 3;
  controller->NextEnter();
  ASSERT_TRUE(PanelShown());
  PressNext();
  EXPECT_EQ(controller->numNow, 5);
  EXPECT_TRUE(tooth.oldTooth->activeSelf());
  // The skip is stored as 1, the same value that the replay cases above read as leaving the broken
  // tooth.
  EXPECT_EQ(data->GetNumChooseNow(0), 1);
}

// ----- tongue -----

// MOUTH pulls the tongue out at step 1; the follow-up is a 0.4 s move whose end calls End.
class TongueWorld : public ToolTestWorld {
 protected:
  static constexpr float kFollowUpSeconds = 0.4f;
  const Vector3 mark{0, -2, 0};
  // The snap place lies 0.2 beyond the mark, so a tongue that merely stopped under the finger at
  // the mark would fail the position check.
  const Vector3 snap{0, -2.2f, 0};
  const Vector3 down{1, -1.5f, 0};

  TongueWorld() {
    controller->typeLevel = TypeLevel::MOUTH;
    tongue = &Tool<ActionMoveTongue>("Tongue", {0, 0, 0});
    check = &GameObject::Create("Mark").AddComponent<CheckMoveTongue>();
    check->actionMoveTongue = tongue;
    check->distanceCheck = 0.3f;
    check->pointsCheck = &Marker("Mark", mark);
    check->pointsMove = &Marker("Snap", snap);
    tongue->checkMoveTongue = check;
    Engine::World::BuildScope scope(*world);
    GameObject& holder = Marker("Depressor", {6, -1.5f, 0}).gameObject();
    followUp = &holder.AddComponent<Engine::DesignerTween>();
    followUp->endValue = down;
    followUp->duration = kFollowUpSeconds;
    // The tongue has to start this move itself. If it played on its own, its completion would call
    // End before anything was pulled.
    followUp->autoPlay = false;
    followUp->onComplete.AddListener([this] { tongue->End(); });
    tongue->MoveTougeDown = followUp;
    tongue->pointDown = &Marker("Down", down);
    controller->actionMoveTongue = tongue;
  }
  void EnterStep() {
    controller->NextEnter();
    ASSERT_EQ(controller->numNow, 1);
    tongue->StartTouchMove();
  }
  Vector3 Tip() const { return tongue->ObjectUpdate->position(); }
  Vector3 Depressor() const { return followUp->transform().position(); }

  ActionMoveTongue* tongue = nullptr;
  CheckMoveTongue* check = nullptr;
  Engine::DesignerTween* followUp = nullptr;
};

TEST_F(TongueWorld, PulledToTheMarkItSnapsThenTheFollowUpEndsTheStep) {
  EnterStep();
  ASSERT_EQ(tongue->PendingTargets(), std::vector<Vector3>{mark});
  // At y = -1.6 the tongue is 0.4 from the mark, just outside the 0.3 reach, so letting go must
  // bring it back to its start.
  Drag(*tongue, {{0, -1.6f, 0}});
  Lift();
  Run(3);
  EXPECT_NEAR(Vector3::Distance(Tip(), {0, 0, 0}), 0, 0.01f) << "let go short of the mark, it goes back";
  EXPECT_FALSE(check->isCheckDone);

  // In six equal frames the finger is at about -1.67 on the fifth, still 0.33 away, and on the
  // mark at the sixth. The mark is therefore reached on the last frame of the drag, which the
  // timing below counts from.
  Drag(*tongue, {mark});
  EXPECT_TRUE(check->isCheckDone);
  EXPECT_TRUE(tongue->IsGoalReached());
  EXPECT_TRUE(tongue->PendingTargets().empty());
  Run(frame);
  EXPECT_FALSE(tongue->isStartUpdate) << "the finger lets go of it";
  MoveThrough(*tongue, {{2, 0, 0}}, 3);
  Lift();
  // Five frames have passed since the mark: one run, three moves and the lift. Taking off eight
  // leaves the clock three frames short of the snap's end, and the four frames after that carry it
  // one frame past.
  Run(CheckMoveTongue::kSnapSeconds - 8 * frame);
  EXPECT_NE(LastStart(), "AudioKeoLuoi") << "the follow-up waits for the snap";
  Run(4 * frame);
  EXPECT_NEAR(Vector3::Distance(Tip(), snap), 0, 1e-3f) << "the finger did not take it along";
  EXPECT_EQ(LastStart(), "AudioKeoLuoi");
  EXPECT_EQ(controller->numNow, 1) << "the step waits for the follow-up";
  Run(kFollowUpSeconds + frame);
  EXPECT_NEAR(Vector3::Distance(Depressor(), down), 0, 1e-3f);
  EXPECT_EQ(controller->numNow, 2);
  EXPECT_TRUE(tongue->ObjectUpdate->gameObject().activeSelf()) << "the pulled tongue stays out";
}

TEST_F(TongueWorld, WithoutAFollowUpTheStepEndsWhenTheTongueHasSnapped) {
  // With no move whose completion calls End, the end of the snap has to finish the step itself.
  tongue->MoveTougeDown = nullptr;
  EnterStep();
  Drag(*tongue, {mark});
  Lift();
  Run(CheckMoveTongue::kSnapSeconds + frame);
  EXPECT_EQ(controller->numNow, 2) << "nothing else would end it";
  EXPECT_TRUE(tongue->ObjectUpdate->gameObject().activeSelf());
}

TEST_F(TongueWorld, AResumedLevelShowsTheTonguePulledAndHeldDown) {
  // No frame runs after this call, so both positions must be set directly rather than reached by a
  // snap or a tween.
  tongue->EndAction();
  EXPECT_NEAR(Vector3::Distance(Tip(), snap), 0, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(Depressor(), down), 0, 1e-3f);
}

}  // namespace
}  // namespace Tessel::Testing
