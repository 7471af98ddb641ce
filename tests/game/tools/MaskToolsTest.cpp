#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tween/DesignerTween.h"
#include "game/data/PlayerDataManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/masks/ActionCleanMask.h"
#include "game/tools/masks/ActionMask.h"
#include "game/tools/masks/ActionMaskOnly.h"
#include "game/tools/masks/EventAnimMask.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::DesignerTween;
using Engine::GameObject;
using Engine::ScratchMask;
using Engine::Vector3;

constexpr float kTweenSeconds = 0.5f;
const std::vector<Vector3> kFace{{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// The painting step and the wiping step after it, as the scripts play them (neither restored as
// a pair): STRIKER paints the animated mask at step 6 and wipes it at 7, HAND_UP paints the
// mask-only form at 5 and wipes it at 6. One face mask at the origin, in restore mode as the
// level builds it, over a blemish the mask treats.
struct PaintCase {
  const char* name;
  bool isMaskOnly;
  TypeLevel level;
  int step;
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class MaskWorld : public ToolTestWorld, public ::testing::WithParamInterface<PaintCase> {
 protected:
  MaskWorld() {
    confetti->Stop(true);
    GameObject& mark = GameObject::Create("objMask", &gameplay->gameObject(), true);
    mark.SetActive(false);
    gameplay->objMask = &mark;
    face = &Mask("FaceMask", {0, 0, 0}, ScratchMask::Mode::Restore);
    controller->scratchMasks = {face};
    covered = &GameObject::Create("Pimples");
  }

  // The painting step of the case, with its brush relay and, for the animated form, the props
  // that settle and lift (the scene binds the tween completions).
  ActionMaskOnly& Painter(const PaintCase& c) {
    ActionMaskOnly* paint = nullptr;
    if (c.isMaskOnly) {
      paint = &Tool<ActionMaskOnly>("OnlyMask");
      controller->actionOnlyMask = paint;
    } else {
      ActionMask& mask = Tool<ActionMask>("Mask");
      Engine::World::BuildScope scope(*world);
      props = &GameObject::Create("Cucumbers");
      props->SetActive(false);
      mask.maskTweenIn = &Tween(*props, true);
      mask.maskTweenIn->onComplete.AddListener([&mask] { mask.ShowUIMask(); });
      mask.maskTweenOut = &Tween(*props, false);
      mask.maskTweenOut->onComplete.AddListener([&mask] { mask.DoneMask(); });
      controller->actionMask = &mask;
      paint = &mask;
    }
    paint->scratchMask = face;
    paint->checkPoints = &Points(kFace);
    paint->objOff = {covered};
    relay = &paint->ObjectUpdate->gameObject().AddComponent<EventAnimMask>();
    relay->isMaskOnly = c.isMaskOnly;
    if (auto* animated = dynamic_cast<ActionMask*>(paint)) relay->actionMask = animated;
    relay->actionMaskOnly = paint;
    face->SetErasePoint(paint->tranformCheck.Get());  // the scene assigns the painting brush
    return *paint;
  }
  ActionCleanMask& Wiper() {
    auto& wipe = Tool<ActionCleanMask>("CleanMask");
    wipe.scratchMask = face;
    wipe.checkPoints = &Points(kFace);
    controller->actionCleanMask = &wipe;
    return wipe;
  }
  // The props drop onto the face (in) or lift off it (out).
  static DesignerTween& Tween(GameObject& object, bool in) {
    auto& tween = object.AddComponent<DesignerTween>();
    tween.kind = DesignerTween::Kind::Move;
    tween.endValue = {0, 3, 0};
    tween.isRelative = true;
    tween.isFrom = in;
    tween.duration = kTweenSeconds;
    tween.autoPlay = false;
    return tween;
  }

  void EnterStep(int step) {
    controller->numNow = step - 1;
    controller->NextEnter();
    ASSERT_EQ(controller->numNow, step);
  }
  // Paints every point; the step sees the last hit on the next frame.
  void Paint(ActionMaskOnly& paint) {
    relay->gameObject().SendMessage("AnimEnd");
    ASSERT_TRUE(paint.isStartUpdate) << "the brush's animation hands it the finger";
    Drag(paint, kFace);
    Run(frame);
  }
  // Frames until `done` holds, at most `seconds` of them; -1 if it never does.
  int FramesUntil(const std::function<bool()>& done, float seconds) {
    for (int n = 0; n * frame <= seconds; ++n) {
      if (done()) return n;
      Run(frame);
    }
    return -1;
  }
  bool Resting() const { return gameplay->objMask->activeSelf(); }
  std::string ToolLoop() const { return ToolPlaying() && tool->clip ? tool->clip->Name() : ""; }

  ScratchMask* face = nullptr;
  GameObject* covered = nullptr;
  GameObject* props = nullptr;
  EventAnimMask* relay = nullptr;
};

TEST_P(MaskWorld, PaintedMaskRestsForItsTimeUnderTheMarkAndTheStepEndsOnce) {
  const PaintCase& c = GetParam();
  controller->typeLevel = c.level;
  ActionMaskOnly& paint = Painter(c);
  EnterStep(c.step);
  Paint(paint);
  EXPECT_FALSE(paint.isStartUpdate) << "touch goes off once every point is painted";
  EXPECT_FLOAT_EQ(face->ShownRatio(), 1) << "the whole mask lies on the face";
  EXPECT_EQ(ToolLoop(), "") << "the brush sound stops";

  if (!c.isMaskOnly) {
    EXPECT_TRUE(props->activeSelf()) << "the props show from the end of painting";
    EXPECT_FALSE(Resting()) << "no relaxation while the mask settles";
    EXPECT_TRUE(covered->activeSelf());
    ASSERT_GT(FramesUntil([&] { return Resting(); }, kTweenSeconds + 0.2f), 0);
  }
  EXPECT_TRUE(Resting());
  EXPECT_FALSE(covered->activeSelf()) << "what the mask treats is gone under it";
  EXPECT_EQ(LastStart(), "AudioAmThuGian");
  EXPECT_TRUE(paint.isStartUI);

  // The finger keeps working during the relaxation: nothing moves under it.
  const float brushX = paint.ObjectUpdate->position().x;
  const float painted = face->ShownRatio();
  constexpr int kWorkFrames = 13;  // 12 moves and the lift
  MoveThrough(paint, {{2, 2, 0}, {-2, 2, 0}});
  Lift();
  EXPECT_GE(paint.ObjectUpdate->position().x, brushX) << "the brush only slides off";
  EXPECT_FLOAT_EQ(face->ShownRatio(), painted);

  Run(ActionMaskOnly::kRelaxSeconds - (kWorkFrames + 2) * frame);
  EXPECT_TRUE(Resting()) << "3.1 s of relaxation";
  EXPECT_EQ(controller->numNow, c.step);
  Run(4 * frame);
  EXPECT_FALSE(Resting());
  if (!c.isMaskOnly) {
    EXPECT_EQ(controller->numNow, c.step) << "the props lift off first";
    EXPECT_TRUE(props->activeSelf());
    Run(kTweenSeconds - 4 * frame);
    EXPECT_EQ(controller->numNow, c.step) << "the step ends on the lift's completion";
    Run(6 * frame);
    EXPECT_FALSE(props->activeSelf());
  }
  EXPECT_EQ(controller->numNow, c.step + 1);
  Run(1);
  EXPECT_EQ(controller->numNow, c.step + 1) << "the level went on once";
  EXPECT_TRUE(paint.isStartUI) << "the timer stays set";
}

TEST_P(MaskWorld, WipingTakesOffTheSameMaskThatWasPainted) {
  const PaintCase& c = GetParam();
  controller->typeLevel = c.level;
  ActionMaskOnly& paint = Painter(c);
  ActionCleanMask& wipe = Wiper();
  EnterStep(c.step);
  Paint(paint);
  Lift();
  Run(ActionMaskOnly::kRelaxSeconds + 2 * kTweenSeconds + 0.1f);
  ASSERT_EQ(controller->numNow, c.step + 1) << "the wiping step follows";
  EXPECT_EQ(face->mode, ScratchMask::Mode::Restore) << "not before the wiper has come in";

  wipe.StartTouchMove();  // the scene binds the end of its entrance
  EXPECT_EQ(face->mode, ScratchMask::Mode::Erase);
  EXPECT_EQ(face->erasePoint.Get(), wipe.tranformCheck.Get()) << "it follows the wiper now";
  Drag(wipe, {kFace[0], kFace[1]});
  EXPECT_LT(face->ShownRatio(), 0.97f) << "the wiper takes the painted mask away";
  EXPECT_EQ(ToolLoop(), "AudioXoaMask");
  EXPECT_TRUE(face->gameObject().activeSelf());
  MoveThrough(wipe, {kFace[2]});
  Run(frame);
  EXPECT_FALSE(wipe.isStartUpdate);
  EXPECT_FALSE(face->gameObject().activeSelf()) << "no trace of the mask is left";
  EXPECT_TRUE(confetti->isPlaying()) << "praise every time";
  EXPECT_EQ(ToolLoop(), "");
  Lift();
  Run(ExitSlide::kDelay + ExitSlide::kSeconds - 0.1f);
  EXPECT_EQ(controller->numNow, c.step + 1) << "after the exit slide";
  Run(0.2f);
  EXPECT_EQ(controller->numNow, c.step + 2);
  Run(1);
  EXPECT_EQ(controller->numNow, c.step + 2);
}

// A level resumed at the wiping step finds the mask on the face to wipe; one resumed past it
// finds neither the mask nor what it treated.
TEST_P(MaskWorld, ResumedLevelShowsTheMaskUntilItsWipingStepIsPast) {
  const PaintCase& c = GetParam();
  controller->typeLevel = c.level;
  Painter(c);
  ActionCleanMask& wipe = Wiper();
  for (int saved : {c.step + 1, c.step + 2}) {
    SCOPED_TRACE("saved at step " + std::to_string(saved));
    face->gameObject().SetActive(true);
    covered->SetActive(true);
    data->SetNumNow(saved);
    controller->Enter();
    EXPECT_FALSE(covered->activeSelf());
    if (saved == c.step + 1) {
      EXPECT_EQ(controller->numNow, saved);
      EXPECT_TRUE(face->gameObject().activeSelf());
      EXPECT_FLOAT_EQ(face->ShownRatio(), 1) << "the mask to wipe lies on the face";
      EXPECT_EQ(wipe.PendingTargets().size(), kFace.size());
    } else {
      EXPECT_FALSE(face->gameObject().activeSelf());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MaskWorld,
                         ::testing::Values(PaintCase{"Mask", false, TypeLevel::STRIKER, 6},
                                           PaintCase{"MaskOnly", true, TypeLevel::HAND_UP, 5}),
                         [](const auto& info) { return info.param.name; });

class MaskRelayTest : public ToolTestWorld {};

TEST_F(MaskRelayTest, StartsTheStepItServesAndSnores) {
  auto& mask = Tool<ActionMask>("Mask");
  auto& only = Tool<ActionMaskOnly>("OnlyMask");
  auto& relay = GameObject::Create("Brush").AddComponent<EventAnimMask>();
  relay.actionMask = &mask;
  relay.actionMaskOnly = &only;
  relay.gameObject().SendMessage("EndAnim");
  EXPECT_TRUE(mask.isStartUpdate);
  EXPECT_FALSE(only.isStartUpdate);
  relay.isMaskOnly = true;
  relay.gameObject().SendMessage("AnimEnd");
  EXPECT_TRUE(only.isStartUpdate);
  relay.gameObject().SendMessage("TiengNguay");
  EXPECT_EQ(LastStart(), "AudioNguay");
}

}  // namespace
}  // namespace Tessel::Testing
