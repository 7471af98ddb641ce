#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/cleaning/ActionClean.h"
#include "game/tools/cleaning/ActionMultiClean.h"
#include "game/tools/cleaning/ActionRestore.h"
#include "game/tools/cleaning/CheckAnimClean.h"
#include "game/tools/cleaning/CheckAnimMultiClean.h"
#include "game/tools/common/ExitSlide.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::ScratchMask;
using Engine::Vector3;

// ----- a cleaning step from entry to hand-over, with one mask and with two -----

struct FinishCase {
  const char* name;
  TypeLevel level;  // step 4 of OFFICE is actionCleans[0], of HAND_DOWN actionMultiClean[0]
  bool multi;
};

class CleanFinishTest : public ToolTestWorld, public ::testing::WithParamInterface<FinishCase> {
 protected:
  CleanFinishTest() {
    const std::vector<Vector3> path = GetParam().multi
                                          ? std::vector<Vector3>{{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}
                                          : std::vector<Vector3>{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    points = path;
    CheckPoints& checks = Points(path);
    if (GetParam().multi) {
      auto& multi = Tool<ActionMultiClean>("MultiClean");
      masks = {&Mask("FootLeft", {-2, 0, 0}), &Mask("FootRight", {2, 0, 0})};
      for (ScratchMask* mask : masks) multi.scratchMasks.emplace_back(mask);
      multi.fxCutHair = &Engine::GameObject::Create("Hair").AddComponent<Engine::ParticleSystem>();
      multi.fxCutHair->playOnAwake = false;
      multi.isHaveFx = true;
      multi.ObjectUpdate->gameObject().AddComponent<CheckAnimMultiClean>().actionClean = &multi;
      controller->actionMultiClean = {&multi};
      step = &multi;
    } else {
      auto& clean = Tool<ActionClean>("Clean");
      masks = {&Mask("Dirt", {0, 0, 0})};
      clean.scratchMask = masks[0];
      clean.ObjectUpdate->gameObject().AddComponent<CheckAnimClean>().actionClean = &clean;
      controller->actionCleans = {&clean};
      step = &clean;
    }
    step->checkPoints = &checks;
    step->typeActionClean = TypeActionClean::SHAVE;
    controller->typeLevel = GetParam().level;
    controller->numNow = 3;
  }
  bool AnyMaskShown() const {
    for (ScratchMask* mask : masks)
      if (mask->gameObject().activeSelf()) return true;
    return false;
  }
  bool FxPlaying() const {
    auto* multi = dynamic_cast<ActionMultiClean*>(step);
    return multi && multi->isPlayFx && multi->fxCutHair->isEmitting();
  }

  ActionCleanBase* step = nullptr;
  std::vector<ScratchMask*> masks;
  std::vector<Vector3> points;
};

TEST_P(CleanFinishTest, EveryPointPassedEndsTheStepWithTheExitSlideAndOneHandOver) {
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 4);
  for (ScratchMask* mask : masks) EXPECT_EQ(mask->erasePoint.Get(), step->tranformCheck.Get());
  Drag(*step, {points[0]});
  EXPECT_FALSE(ToolPlaying()) << "the tool takes no touch before its entrance animation ends";
  EXPECT_EQ(step->checkPoints->intCheck, 0);
  Lift();

  ASSERT_TRUE(step->ObjectUpdate->gameObject().SendMessage("AnimEnd"));
  ASSERT_TRUE(step->isStartUpdate);
  Drag(*step, {points[0]});
  Run(frame);
  EXPECT_TRUE(ToolPlaying()) << "erasing starts the tool sound";
  EXPECT_EQ(FxPlaying(), GetParam().multi);
  Lift();
  Run(frame);  // the sound follows the touch of the frame before
  EXPECT_FALSE(ToolPlaying()) << "a lifted finger stops the tool sound";
  EXPECT_FALSE(FxPlaying());
  EXPECT_EQ(step->checkPoints->intCheck, 1) << "hits survive a lifted finger";

  Press(*step);
  MoveThrough(*step, {points[1]});
  MoveThrough(*step, {points[2]}, 1);  // the last point is hit in this frame's drag
  ASSERT_TRUE(step->checkPoints->isFullDone);
  EXPECT_TRUE(AnyMaskShown()) << "the step ends in the frame after the last hit";
  EXPECT_TRUE(step->isStartUpdate);
  Run(frame);  // finger still down
  EXPECT_FALSE(step->isStartUpdate);
  EXPECT_FALSE(AnyMaskShown()) << "the dirt goes at once, also where some was left";
  EXPECT_FALSE(ToolPlaying());
  EXPECT_FALSE(FxPlaying());

  const float restX = step->ObjectUpdate->position().x;
  const float restY = step->ObjectUpdate->position().y;
  Run(ExitSlide::kDelay - 0.05f);
  EXPECT_FLOAT_EQ(step->ObjectUpdate->position().x, restX) << "the slide waits for its delay";
  EXPECT_EQ(controller->numNow, 4);
  Run(ExitSlide::kSeconds);
  EXPECT_EQ(controller->numNow, 4) << "no hand-over before the slide ends";
  Run(0.1f);
  EXPECT_EQ(controller->numNow, 5);
  EXPECT_FLOAT_EQ(step->ObjectUpdate->position().x, ExitSlide::kTargetX);
  EXPECT_FLOAT_EQ(step->ObjectUpdate->position().y, restY);
  EXPECT_FALSE(step->ObjectUpdate->gameObject().activeSelf());
  Run(2);
  EXPECT_EQ(controller->numNow, 5) << "the level advanced once";
}

INSTANTIATE_TEST_SUITE_P(Tools, CleanFinishTest,
                         ::testing::Values(FinishCase{"OneMask", TypeLevel::OFFICE, false},
                                           FinishCase{"TwoMasks", TypeLevel::HAND_DOWN, true}),
                         [](const auto& info) { return info.param.name; });

using RelayTest = ToolTestWorld;

TEST_F(RelayTest, DropEventPlaysTheDropSoundAndVibrates) {
  auto& clean = Tool<ActionClean>("Clean");
  auto& relay = clean.ObjectUpdate->gameObject().AddComponent<CheckAnimClean>();
  relay.actionClean = &clean;
  gameManager->isVibration = true;
  Engine::Log::SetEnabled(true);
  const int vibrations = Engine::Haptics::Count();
  ASSERT_TRUE(relay.gameObject().SendMessage("NhoGiot"));
  Run(frame);
  EXPECT_EQ(LastStart(), "AudioNhoGiot");
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "Vibra: 35"));
  EXPECT_FALSE(clean.isStartUpdate) << "a drop does not start the tool";
}

// ----- the offer, the final offer and the resume replay, on STRIKER: step 8 offers actionCleans[0],
// steps 9 and 10 restore make-up, step 11 makes the final offer of the same cleaning tool -----

class OfferWorld : public ToolTestWorld {
 protected:
  OfferWorld() {
    controller->typeLevel = TypeLevel::STRIKER;
    clean = &Tool<ActionClean>("Clean");
    dirt = &Mask("Dirt", {0, 0, 0});
    clean->scratchMask = dirt;
    clean->checkPoints = &Points({{0, 0, 0}});
    clean->isVideo = true;
    controller->actionCleans = {clean};
    for (int i = 0; i < 2; ++i) {
      auto& restore = Tool<ActionRestore>("Restore" + std::to_string(i));
      restore.scratchMask = &Mask("Layer" + std::to_string(i), {0, 3, 0}, ScratchMask::Mode::Restore);
      restore.checkPoints = &Points({{0, 3, 0}});
      controller->actionRestore.emplace_back(&restore);
      layers.push_back(restore.scratchMask.Get());
    }
    controller->scratchMasks = {dirt, layers[0], layers[1]};
  }
  int Saved(int slot) const { return data->GetNumChooseNow(slot); }

  ActionClean* clean = nullptr;
  ScratchMask* dirt = nullptr;
  std::vector<ScratchMask*> layers;
};

struct OfferCase {
  const char* name;
  bool take;
  int saved;        // in slot 0
  int stepAfter;    // numNow once the answer is taken in
  bool dirtErases;  // the tool came in and strokes the dirt
};

class OfferTest : public OfferWorld, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, AnswerIsSavedInTheSlotAndTheSlotAdvances) {
  const OfferCase& c = GetParam();
  controller->numNow = 7;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 8);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(CardShown(0));
  EXPECT_FALSE(CardShown(1));
  EXPECT_FALSE(CardShown(2));
  EXPECT_TRUE(NextShown());
  EXPECT_TRUE(Card(0).isWatchVideo);
  EXPECT_EQ(controller->numChoose, 1);

  if (c.take) {
    Card(0).isWatchVideo = false;  // as if the video had paid out
    Pick(0);
    Run(frame);
    PressNext();  // the card was taken: Next does nothing
  } else {
    PressNext();
    PressNext();
  }
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(NextShown()) << "Next goes with its panel";
  EXPECT_EQ(Saved(0), c.saved);
  EXPECT_EQ(controller->sttChoose, 1);
  EXPECT_EQ(controller->isWatchVideo, c.take);
  EXPECT_EQ(controller->numNow, c.stepAfter);
  EXPECT_TRUE(dirt->gameObject().activeSelf());
  EXPECT_EQ(dirt->erasePoint.Get() != nullptr, c.dirtErases);
}

INSTANTIATE_TEST_SUITE_P(Tools, OfferTest,
                         ::testing::Values(OfferCase{"NextSkips", false, 1, 9, false},
                                           OfferCase{"CardTaken", true, 0, 8, true}),
                         [](const auto& info) { return info.param.name; });

class FinalOfferTest : public OfferWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(FinalOfferTest, ShowsTheOfferAgainOnlyWhenNothingWasTaken) {
  const bool taken = GetParam();
  controller->isWatchVideo = taken;
  controller->sttChoose = 1;
  data->SetNumChooseNow(1, 7);
  controller->numNow = 10;
  controller->NextEnter();
  if (taken) {
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Saved(1), 0) << "counts as taken";
    EXPECT_EQ(controller->sttChoose, 1) << "the slot does not advance";
    EXPECT_EQ(controller->numNow, 12) << "the level went on to its finale at once";
  } else {
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(Saved(1), 7);
    EXPECT_EQ(controller->numNow, 11);
    PressNext();
    EXPECT_EQ(Saved(1), 1);
    EXPECT_EQ(controller->sttChoose, 2);
    EXPECT_EQ(controller->numNow, 12);
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, FinalOfferTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterATakenItem" : "NothingTaken"; });

class ResumeTest : public OfferWorld, public ::testing::WithParamInterface<int> {};

TEST_P(ResumeTest, FinishedStepsArePutInPlace) {
  const int savedChoice = GetParam();
  data->SetNumNow(11);
  data->SetNumChooseNow(0, savedChoice);
  controller->Enter();
  const bool taken = savedChoice == 0;
  EXPECT_EQ(dirt->gameObject().activeSelf(), !taken) << "a skipped cleaning leaves the dirt";
  EXPECT_FLOAT_EQ(dirt->ShownRatio(), 1);
  for (ScratchMask* layer : layers) {
    EXPECT_TRUE(layer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(layer->ShownRatio(), 1) << "restored layers show whole";
  }
  EXPECT_EQ(controller->isWatchVideo, taken);
  EXPECT_EQ(controller->sttChoose, 1);
  // The final offer at step 11 follows from what was replayed.
  EXPECT_EQ(PanelShown(), !taken);
  EXPECT_EQ(controller->numNow, taken ? 12 : 11);
  if (taken) EXPECT_EQ(Saved(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, ResumeTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "ItemTaken" : "ItemSkipped"; });

}  // namespace
}  // namespace Tessel::Testing
