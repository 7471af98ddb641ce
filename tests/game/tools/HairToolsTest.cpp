/*
 * Runs the hair tools through their steps, alone and in replay: lather, comb, rinse, cut and put
 * on a hair piece. The steps build on each other, as combed strands take away the foam made by the
 * shampoo. Foam and strands count when their grow tween completes, while rinsed dirt counts at the
 * hit, so the tests place their waits around those moments. A full set ends the step in a later
 * frame, and most tools then slide out before the level advances, whereas the hair piece hands
 * over at once. Replays call EndAction and compare what is left on the hair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/hair/ActionBrushHair.h"
#include "game/tools/hair/ActionCutHair.h"
#include "game/tools/hair/ActionMoveHair.h"
#include "game/tools/hair/ActionShampoo.h"
#include "game/tools/hair/ActionWashHair.h"
#include "game/tools/hair/AnimShampoo.h"
#include "game/tools/hair/CheckBrushHair.h"
#include "game/tools/hair/CheckItemShampoo.h"
#include "game/tools/hair/CheckWashHair.h"
#include "game/tools/hair/ScissorHair.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::DesignerTween;
using Engine::Vector3;

// SANTA begins with the hair: shampoo (step 1), comb (2), rinse (3), cut (4).
class HairWorld : public ToolTestWorld {
 protected:
  static constexpr float kGrowSeconds = 0.5f;

  HairWorld() {
    controller->typeLevel = TypeLevel::SANTA;
    confetti->Stop(true);  // it played when it was made; from now on only a praise starts it
  }

  // A blob that grows from nothing when its tween plays; its completion calls `onDone`.
  template <class Check>
  DesignerTween& Blob(Check& check, Vector3 at) {
    Engine::World::BuildScope scope(*world);  // configured before its auto-play could start it
    Engine::GameObject& object = Engine::GameObject::Create("Blob", &check.gameObject());
    object.transform().SetPosition(at);
    // Starts at zero scale, so a blob that was hit but is still growing can be told from a
    // finished one.
    object.transform().localScale = {0, 0, 0};
    auto& tween = object.AddComponent<DesignerTween>();
    tween.kind = DesignerTween::Kind::Scale;
    tween.endValue = {1, 1, 1};
    tween.duration = kGrowSeconds;
    tween.autoPlay = false;
    // The tween's completion is the one thing that makes a blob count. The listener holds `check`
    // by reference, so the check has to outlive the tween.
    tween.onComplete.AddListener([&check] { check.CheckFullDone(); });
    check.CreateBots.emplace_back(&tween);
    return tween;
  }
  CheckItemShampoo& Foam(const std::vector<Vector3>& at) {
    auto& foam = Engine::GameObject::Create("Foam").AddComponent<CheckItemShampoo>();
    // The tests set blobs at least 1 apart, so with this reach a touch on one blob leaves its
    // neighbours alone.
    foam.distanceCheck = 0.3f;
    for (Vector3 p : at) Blob(foam, p);
    return foam;
  }
  ActionShampoo& Shampoo(CheckItemShampoo& foam) {
    auto& shampoo = Tool<ActionShampoo>("Shampoo");
    // Tool and foam point at each other: the tool hands its touches to the foam, and the foam
    // reaches back to the tool it belongs to.
    shampoo.checkItemShampoo = &foam;
    foam.actionShampoo = &shampoo;
    shampoo.ObjectUpdate->gameObject().AddComponent<AnimShampoo>().actionShampoo = &shampoo;
    controller->actionShampoos = {&shampoo};
    return shampoo;
  }
  CheckBrushHair& Strands(CheckItemShampoo& foam, const std::vector<Vector3>& at) {
    auto& strands = Engine::GameObject::Create("Strands").AddComponent<CheckBrushHair>();
    strands.distanceCheck = 0.3f;
    // Strand i clears foam blob i, so the strands have to be added in the order of the foam.
    strands.checkItemShampoo = &foam;
    for (Vector3 p : at) Blob(strands, p);
    return strands;
  }
  CheckWashHair& Dirt(const std::vector<Vector3>& at) {
    // Dirt has plain sprites and no grow tween, so nothing has to complete before a drop counts.
    auto& dirt = Engine::GameObject::Create("Dirt").AddComponent<CheckWashHair>();
    dirt.distanceCheck = 0.3f;
    for (Vector3 p : at) {
      Engine::GameObject& object = Engine::GameObject::Create("Drop");
      object.transform().SetPosition(p);
      auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
      sprite.sprite = std::make_shared<Engine::Sprite>();
      dirt.CreateBots.emplace_back(&sprite);
    }
    return dirt;
  }
  static bool Shown(const DesignerTween& blob) { return blob.gameObject().activeSelf(); }
  // An exact comparison is enough, because the tween ends on its endValue of 1.
  static bool Grown(const DesignerTween& blob) { return blob.transform().localScale.x == 1; }
  std::string ToolClip() const { return tool->clip ? tool->clip->Name() : ""; }
  // Waits out the exit slide and reports whether the level went on to `step` exactly once.
  void ExpectHandOverTo(int step) {
    EXPECT_EQ(controller->numNow, step - 1) << "no hand-over before the slide";
    Run(ExitSlide::kDelay + ExitSlide::kSeconds + 0.1f);
    EXPECT_EQ(controller->numNow, step);
    // Waits another second to catch a second advance, which the check right after the slide would
    // miss.
    Run(1);
    EXPECT_EQ(controller->numNow, step) << "the level advanced once";
  }
};

// ----- shampoo -----

struct ShampooCase {
  const char* name;
  TypeShampoo type;
  // Chooses the one-shot for hair; the teeth row plays its loop instead.
  int numSoundSit;
  const char* squirt;  // one-shot of a hit, or "" for the looping brushing sound
};

class ShampooTest : public HairWorld, public ::testing::WithParamInterface<ShampooCase> {};

TEST_P(ShampooTest, BlobsCountOnTheirOwnTweenCompletionAndTheLastEndsTheStep) {
  const ShampooCase& c = GetParam();
  CheckItemShampoo& foam = Foam({{-1, 0, 0}, {1, 0, 0}});
  ActionShampoo& shampoo = Shampoo(foam);
  shampoo.typeShampoo = c.type;
  shampoo.numSoundSit = c.numSoundSit;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 1);
  // The finger passes over a blob while the bottle is still coming in; this must leave no hit
  // behind.
  Drag(shampoo, {{-1, 0, 0}});
  EXPECT_FALSE(foam.IsHit(0)) << "no touch before the entrance animation ends";
  // Ends the first touch, so the drag after EndAnim begins with a new press.
  Lift();

  ASSERT_TRUE(shampoo.ObjectUpdate->gameObject().SendMessage("EndAnim"));
  // Taken before the hit, so the test compares a difference and not the total since the program
  // started.
  const int vibrations = Engine::Haptics::Count();
  gameManager->isVibration = true;
  Drag(shampoo, {{-1, 0, 0}});
  ASSERT_TRUE(foam.IsHit(0));
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 1);
  if (*c.squirt)
    EXPECT_EQ(LastStart(), c.squirt);
  else
    EXPECT_TRUE(ToolPlaying()) << "teeth: the brushing loop starts with a hit";
  MoveThrough(shampoo, {{1, 0, 0}}, 3);  // the second blob while the first still grows
  ASSERT_TRUE(foam.IsHit(1));
  EXPECT_EQ(foam.intCheck, 0) << "a hit counts only when its tween completes";
  EXPECT_FALSE(Grown(*foam.CreateBots[0]));

  // Counted from the second hit this is two frames too short for the second tween, but the first
  // began earlier and is done.
  Run(kGrowSeconds - 2 * frame);  // the first tween finished, the second not yet
  EXPECT_EQ(foam.intCheck, 1);
  EXPECT_FALSE(ToolPlaying()) << "any completion stops the looping sound";
  EXPECT_FALSE(foam.isFullDone);
  EXPECT_TRUE(shampoo.isStartUpdate);
  // Finishes the second tween and leaves frames for the step to notice the full set.
  Run(0.2f);
  EXPECT_EQ(foam.intCheck, 2);
  EXPECT_TRUE(foam.isFullDone);
  EXPECT_FALSE(shampoo.isStartUpdate) << "the step ends in the frame after the last completion";
  EXPECT_TRUE(Grown(*foam.CreateBots[0]));
  EXPECT_TRUE(Grown(*foam.CreateBots[1]));
  ExpectHandOverTo(2);
}

// For hair, 0, 1 and 5 each have their own clip, and 3 stands for a number without one, which
// plays AudioSit2. HairSit and Teeth both use 0, so the type decides before the number does.
INSTANTIATE_TEST_SUITE_P(Tools, ShampooTest,
                         ::testing::Values(ShampooCase{"HairSit", TypeShampoo::HAIR, 0, "AudioSit"},
                                           ShampooCase{"HairSit1", TypeShampoo::HAIR, 1, "AudioSit1"},
                                           ShampooCase{"HairCutMong", TypeShampoo::HAIR, 5, "AudioCutMong"},
                                           ShampooCase{"HairOther", TypeShampoo::HAIR, 3, "AudioSit2"},
                                           ShampooCase{"Teeth", TypeShampoo::TOOTH, 0, ""}),
                         [](const auto& info) { return info.param.name; });

// ----- comb -----

using CombTest = HairWorld;

TEST_F(CombTest, StrandICombsOutFoamBlobIWhicheverComesFirst) {
  // The foam lies 3 units above the strands, out of reach of the comb. A blob can therefore vanish
  // only through its index, not because the comb touched it.
  CheckItemShampoo& foam = Foam({{-3, 3, 0}, {0, 3, 0}, {3, 3, 0}});
  foam.EndAction();  // the foam stands on the hair
  // Lets the foam reach full size before the comb starts on it.
  Run(kGrowSeconds + 0.1f);
  CheckBrushHair& strands = Strands(foam, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  auto& comb = Tool<ActionBrushHair>("Comb");
  comb.checkBrushHair = &strands;
  controller->actionBrushHairs = &comb;
  controller->numNow = 1;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 2);
  comb.StartTouchMove();

  Drag(comb, {{1, 0, 0}});  // the last strand first
  EXPECT_TRUE(ToolPlaying()) << "combing sound while the finger is down";
  EXPECT_EQ(ToolClip(), "AudioCoToc");
  EXPECT_TRUE(strands.IsHit(2));
  EXPECT_FALSE(Shown(*foam.CreateBots[2]));
  EXPECT_TRUE(Shown(*foam.CreateBots[0]));
  EXPECT_TRUE(Shown(*foam.CreateBots[1]));
  Lift();
  Run(frame);
  EXPECT_FALSE(ToolPlaying()) << "a lifted finger stops the combing sound";
  // The foam blob is gone at the hit, but the strand itself does not count until it has grown.
  EXPECT_EQ(strands.intCheck, 0) << "a strand counts only when its tween completes";
  Run(kGrowSeconds);
  EXPECT_EQ(strands.intCheck, 1);

  // Combs the other two strands in one stroke, so both tweens are under way before either has
  // counted.
  Drag(comb, {{0, 0, 0}, {-1, 0, 0}});
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(*foam.CreateBots[i])) << "foam " << i;
  Run(kGrowSeconds + 0.1f);
  EXPECT_TRUE(strands.isFullDone);
  EXPECT_FALSE(comb.isStartUpdate);
  EXPECT_FALSE(ToolPlaying());
  ExpectHandOverTo(3);
}

// ----- rinse -----

struct RinseCase {
  const char* name;
  TypeWash type;
  const char* loop;
  // Whether the confetti starts when this kind of rinse ends.
  bool praise;
};

class RinseTest : public HairWorld, public ::testing::WithParamInterface<RinseCase> {};

TEST_P(RinseTest, WaterRunsFromTouchToEndAndBlobsCountAtTheHit) {
  const RinseCase& c = GetParam();
  CheckWashHair& dirt = Dirt({{-1, 0, 0}, {1, 0, 0}});
  auto& shower = Tool<ActionWashHair>("Shower");
  shower.typeWash = c.type;
  shower.checkWashHair = &dirt;
  Engine::ScratchMask& mask = Mask("Grime", {0, 0, 0});
  shower.scratchMask = &mask;
  controller->actionWashHairs = &shower;
  controller->numNow = 2;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 3);
  // Entering the step ties the mask to the shower, since the test set no erase point itself.
  EXPECT_EQ(mask.erasePoint.Get(), shower.tranformCheck.Get());

  // Sent by name to the tool's own object, whereas the shampoo gets its message on the moving
  // part.
  ASSERT_TRUE(shower.gameObject().SendMessage("StartTouchMove"));
  Run(frame);
  EXPECT_TRUE(ToolPlaying()) << "the water runs before the finger is down";
  EXPECT_EQ(ToolClip(), c.loop);

  Drag(shower, {{-1, 0, 0}});
  EXPECT_EQ(dirt.intCheck, 1) << "a blob counts the moment it is hit";
  Engine::SpriteRenderer& first = *dirt.CreateBots[0];
  EXPECT_TRUE(first.gameObject().activeSelf()) << "it fades out over time";
  // This mask starts whole and is washed away, so its ratio falls from 1, opposite to the painted
  // layers of the make-up tools.
  EXPECT_LT(mask.ShownRatio(), 1) << "the water washes the dirt mask";
  Lift();
  Run(CheckWashHair::kRinseSeconds);
  EXPECT_FALSE(first.gameObject().activeSelf());
  // The drop began at x = -1 and slides 1 unit to the left while it fades.
  EXPECT_NEAR(first.transform().position().x, -2, 1e-4);
  EXPECT_TRUE(ToolPlaying()) << "the water keeps running with the finger up";

  Drag(shower, {{1, 0, 0}});
  EXPECT_TRUE(dirt.isFullDone);
  // The second hit filled the set during the drag; the step ends in the frame after.
  Run(frame);
  EXPECT_FALSE(shower.isStartUpdate);
  EXPECT_FALSE(ToolPlaying());
  // The mask is switched off as a whole, so spots the water missed do not stay behind.
  EXPECT_FALSE(mask.gameObject().activeSelf());
  EXPECT_EQ(confetti->isPlaying(), c.praise);
  ExpectHandOverTo(4);
}

// Both kinds wash alike; they differ in their loop and in the confetti, which only the hair row
// expects.
INSTANTIATE_TEST_SUITE_P(Tools, RinseTest,
                         ::testing::Values(RinseCase{"Hair", TypeWash::HAIR, "AudioBotBia", true},
                                           RinseCase{"Teeth", TypeWash::TOOTH, "AudioShowerTien", false}),
                         [](const auto& info) { return info.param.name; });

// ----- cut -----

struct CutCase {
  const char* name;
  TypeCut type;
  const char* loop;
  bool snips;  // the scissors' animator runs while cutting
};

class CutTest : public HairWorld, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTest, BladeErasesWithItsSoundAndFallingHairOnlyWhileOnTheHair) {
  const CutCase& c = GetParam();
  auto& cutter = Tool<ActionCutHair>("Cutter");
  cutter.typeCut = c.type;
  Engine::ScratchMask& hair = Mask("Hair", {0, 0, 0});
  // Set by the test, where the rinse test expects entering the step to do it.
  hair.SetErasePoint(cutter.tranformCheck.Get());
  cutter.scratchMask = &hair;
  cutter.checkPoints = &Points({{-1, 0, 0}, {1, 0, 0}});
  cutter.fxCutHair = &Engine::GameObject::Create("Falling").AddComponent<Engine::ParticleSystem>();
  // Keeps the falling hair still until the step starts it, so isEmitting shows the step's own
  // doing.
  cutter.fxCutHair->playOnAwake = false;
  auto& animator = cutter.ObjectUpdate->gameObject().AddComponent<Engine::Animator>();
  // Starts disabled, so the scissors row can see the step switch it on and the razor row can see
  // that it stays off.
  animator.SetEnabled(false);
  cutter.ObjectUpdate->gameObject().AddComponent<ScissorHair>().actionCutHair = &cutter;
  controller->actionCutHair = {&cutter};
  controller->numNow = 3;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 4);
  // The start of this animation, not its end, lets the blade follow the finger.
  ASSERT_TRUE(cutter.ObjectUpdate->gameObject().SendMessage("StartAnim"));
  ASSERT_TRUE(cutter.isStartUpdate);

  Drag(cutter, {{-1, 0, 0}});
  Run(frame);
  EXPECT_TRUE(ToolPlaying());
  EXPECT_EQ(ToolClip(), c.loop);
  EXPECT_TRUE(cutter.isPlayFx);
  EXPECT_TRUE(cutter.fxCutHair->isEmitting());
  EXPECT_EQ(animator.IsEnabled(), c.snips);
  EXPECT_LT(hair.ShownRatio(), 1);

  // Goes 4 units below the hair without lifting, so the stop comes from leaving the hair and not
  // from the release.
  MoveThrough(cutter, {{0, -4, 0}});  // off the hair, finger still down
  Run(frame);
  EXPECT_FALSE(ToolPlaying()) << "leaving the hair stops the sound";
  EXPECT_FALSE(cutter.fxCutHair->isEmitting());
  EXPECT_FALSE(animator.IsEnabled()) << "the scissors stop snipping";

  // Comes back on the same touch and passes the second check point. The first still counts, so the
  // set is full and the next frame ends the step.
  MoveThrough(cutter, {{1, 0, 0}});
  Run(frame);
  EXPECT_FALSE(cutter.isStartUpdate);
  EXPECT_FALSE(ToolPlaying());
  EXPECT_FALSE(cutter.fxCutHair->isEmitting());
  EXPECT_FALSE(hair.gameObject().activeSelf()) << "no uncut tuft stays";
  // Cutting hair is praised and shaving is not.
  EXPECT_EQ(confetti->isPlaying(), c.type == TypeCut::HAIR);
  ExpectHandOverTo(5);
}

INSTANTIATE_TEST_SUITE_P(Tools, CutTest,
                         ::testing::Values(CutCase{"Scissors", TypeCut::HAIR, "AudioKeoCut", true},
                                           CutCase{"Razor", TypeCut::SHAVE, "AudioCaoRau", false}),
                         [](const auto& info) { return info.param.name; });

// ----- the resume replay -----

struct HairReplayCase {
  const char* name;
  bool isInsect;
  int savedStep;  // numNow the level resumes at
};

class HairReplayTest : public HairWorld, public ::testing::WithParamInterface<HairReplayCase> {};

TEST_P(HairReplayTest, ResumedLevelShowsEveryFinishedHairStep) {
  const HairReplayCase& c = GetParam();
  CheckItemShampoo& foam = Foam({{-1, 2, 0}, {1, 2, 0}});
  foam.isInsect = c.isInsect;
  // The returned tool is not needed, because the helper has already registered it with the
  // controller.
  Shampoo(foam);
  CheckBrushHair& strands = Strands(foam, {{-1, 0, 0}, {1, 0, 0}});
  auto& comb = Tool<ActionBrushHair>("Comb");
  comb.checkBrushHair = &strands;
  controller->actionBrushHairs = &comb;
  CheckWashHair& dirt = Dirt({{0, 1, 0}});
  auto& shower = Tool<ActionWashHair>("Shower");
  shower.checkWashHair = &dirt;
  shower.scratchMask = &Mask("Grime", {0, 0, 0});
  controller->actionWashHairs = &shower;
  auto& cutter = Tool<ActionCutHair>("Cutter");
  cutter.scratchMask = &Mask("Hair", {0, 0, 0});
  controller->actionCutHair = {&cutter};

  // Starts a loop beforehand, so that the silence checked below must come from the replay.
  sound->PlaySoundDanhRang();
  // Replays the steps below savedStep: with 2 the shampoo, with 4 also the comb and the rinse,
  // with 5 the cut as well.
  controller->EndAction(c.savedStep);
  // Replayed blobs grow by their tween too, so sizes are checked after it has had time to finish.
  Run(kGrowSeconds + 0.1f);
  EXPECT_FALSE(ToolPlaying()) << "the replay silences the tool channel";
  const bool combed = c.savedStep > 2;
  for (int i = 0; i < 2; ++i) {
    // Foam stays only when step 2 has not been replayed. Insects are gone after their own step,
    // without any combing.
    EXPECT_EQ(Shown(*foam.CreateBots[i]), !c.isInsect && !combed) << "foam " << i;
    // Combing hides a foam blob without shrinking it, so it is at full size even when it is off.
    if (!c.isInsect) EXPECT_TRUE(Grown(*foam.CreateBots[i])) << "foam " << i;
    EXPECT_EQ(Grown(*strands.CreateBots[i]), combed) << "strand " << i;
  }
  // Rinsing is step 3, so the dirt and its mask are gone from a saved step of 4 on.
  EXPECT_EQ(dirt.CreateBots[0]->gameObject().activeSelf(), c.savedStep <= 3);
  EXPECT_EQ(shower.scratchMask->gameObject().activeSelf(), c.savedStep <= 3);
  EXPECT_EQ(cutter.scratchMask->gameObject().activeSelf(), c.savedStep <= 4);
}

INSTANTIATE_TEST_SUITE_P(Tools, HairReplayTest,
                         ::testing::Values(HairReplayCase{"AfterShampoo", false, 2},
                                           HairReplayCase{"AfterInsects", true, 2},
                                           HairReplayCase{"AfterRinse", false, 4},
                                           HairReplayCase{"AfterCut", false, 5}),
                         [](const auto& info) { return info.param.name; });

// OFFICE lathers the hair and never rinses it: the foam stood on the finished look and in its
// photo. The finale takes the foam and the combed streaks away.
TEST_F(HairWorld, TheFinaleShowsNoFoamOrStreakLeftOnTheHair) {
  controller->typeLevel = TypeLevel::OFFICE;
  CheckItemShampoo& foam = Foam({{-1, 2, 0}, {1, 2, 0}});
  Shampoo(foam);
  // One strand for two blobs: it clears foam blob 0 and leaves blob 1 standing, which gives the
  // finale both foam and a streak to remove.
  CheckBrushHair& strands = Strands(foam, {{-1, 0, 0}});
  auto& comb = Tool<ActionBrushHair>("Comb");
  comb.checkBrushHair = &strands;
  controller->actionBrushHairs = &comb;
  foam.EndAction();
  strands.EndAction();
  ASSERT_TRUE(Shown(*foam.CreateBots[1]));
  ASSERT_TRUE(Shown(*strands.CreateBots[0]));

  // Puts the level on its last step, so the next advance runs into the finale.
  controller->numNow = controller->Script().StepCount();
  controller->NextEnter();  // the finale
  for (const auto& blob : foam.CreateBots) EXPECT_FALSE(Shown(*blob));
  for (const auto& strand : strands.CreateBots) EXPECT_FALSE(Shown(*strand));
}

// ----- the hair piece: step 10 of FAIRY, before the finale -----

class HairPieceWorld : public HairWorld {
 protected:
  HairPieceWorld() {
    controller->typeLevel = TypeLevel::FAIRY;
    piece = &Tool<ActionMoveHair>("Piece");
    // A single place to reach, so one hit completes the set.
    piece->checkPoints = &Points({{0, 2, 0}});
    placed = &Engine::GameObject::Create("PieceOn");
    // Off at the start; the piece lying in place is a separate object from the one that is
    // dragged.
    placed->SetActive(false);
    piece->objOn = placed;
    controller->actionMoveHair = piece;
  }
  ActionMoveHair* piece = nullptr;
  Engine::GameObject* placed = nullptr;
};

using HairPieceTest = HairPieceWorld;

TEST_F(HairPieceTest, ReachingThePlaceSnapsThePieceOnAndHandsOverAtOnce) {
  controller->numNow = 9;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 10);
  piece->StartTouchMove();
  Drag(*piece, {{0, 2, 0}});
  // Reaching the place only fills the check; the swap to the placed piece happens in the step's
  // next frame.
  EXPECT_FALSE(placed->activeSelf());
  Run(frame);
  EXPECT_FALSE(piece->isStartUpdate);
  EXPECT_TRUE(placed->activeSelf());
  EXPECT_FALSE(piece->ObjectUpdate->gameObject().activeSelf());
  EXPECT_EQ(LastStart(), "AudioMoney");
  EXPECT_EQ(controller->numNow, 11) << "no exit slide";
}

TEST_F(HairPieceTest, SkippingItsOfferSavesTheAnswerAndMovesOn) {
  // The offer is opened by hand here, as the test above shows that NextEnter starts this step
  // without one.
  controller->numNow = 10;
  piece->EnterUIChoose();
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(CardShown(0));
  EXPECT_FALSE(CardShown(1));
  // With no card picked, Next stores 1 for skipped in slot 0 and moves on to slot 1.
  PressNext();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(data->GetNumChooseNow(0), 1);
  EXPECT_EQ(controller->sttChoose, 1);
  EXPECT_EQ(controller->numNow, 11);
  EXPECT_FALSE(placed->activeSelf()) << "a skipped piece is not put on";
}

struct PieceReplayCase {
  const char* name;
  bool offered;  // the step was entered through its offer, which used a slot in play
  bool isVideo;
  int saved;
  bool watchVideo;
  int slotAfter;
};

class HairPieceReplayTest : public HairPieceWorld, public ::testing::WithParamInterface<PieceReplayCase> {};

TEST_P(HairPieceReplayTest, PieceStandsInPlaceAndAnOfferedPieceReadsItsSlot) {
  const PieceReplayCase& c = GetParam();
  piece->isVideo = c.isVideo;
  data->SetNumChooseNow(0, c.saved);
  // The two replays differ in the slot: EndActionUIChoose reads the current one and moves on,
  // EndAction leaves sttChoose where it is.
  if (c.offered)
    piece->EndActionUIChoose();
  else
    piece->EndAction();
  EXPECT_TRUE(placed->activeSelf());
  EXPECT_EQ(controller->isWatchVideo, c.watchVideo);
  EXPECT_EQ(controller->sttChoose, c.slotAfter);
}

// Plain has isVideo set and a saved 0, yet neither the slot nor isWatchVideo changes, because it
// was not offered. Of the offered rows, a saved 0 sets isWatchVideo whether or not the card had a
// video, and a saved 1 does not.
INSTANTIATE_TEST_SUITE_P(Tools, HairPieceReplayTest,
                         ::testing::Values(PieceReplayCase{"Plain", false, true, 0, false, 0},
                                           PieceReplayCase{"FreeOfferTaken", true, false, 0, true, 1},
                                           PieceReplayCase{"VideoTaken", true, true, 0, true, 1},
                                           PieceReplayCase{"VideoSkipped", true, true, 1, false, 1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tessel::Testing
