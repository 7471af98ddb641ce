/*
 * Checks painting a hidden layer back, once by hand and once as a replay. The first test enters
 * the step, sends AnimEnd, strokes past two check points and expects the whole layer, silence and
 * the next step after the slide. The second calls EndAction on a step with two layers and checks
 * that both show while the saved choices stay unread.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/tools/cleaning/ActionMultiRestore.h"
#include "game/tools/cleaning/ActionRestore.h"
#include "game/tools/cleaning/AnimCheckRestore.h"
#include "game/tools/common/ExitSlide.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::ScratchMask;
using Engine::Vector3;

// OFFICE: step 8 is actionRestore[0], entered directly.
class RestoreTest : public ToolTestWorld {
 protected:
  RestoreTest() {
    controller->typeLevel = TypeLevel::OFFICE;
    restore = &Tool<ActionRestore>("Restore");
    layer = &Mask("Lips", {0, 0, 0}, ScratchMask::Mode::Restore);
    restore->scratchMask = layer;
    restore->typeRestore = TypeReStore::LIP;
    // Both ends of the path must be passed before the layer counts as restored.
    restore->checkPoints = &Points({{-1, 0, 0}, {1, 0, 0}});
    restore->ObjectUpdate->gameObject().AddComponent<AnimCheckRestore>().actionRestore = restore;
    controller->actionRestore = {restore};
    // One below the step under test, because NextEnter adds one.
    controller->numNow = 7;
  }

  ActionRestore* restore = nullptr;
  ScratchMask* layer = nullptr;
};

TEST_F(RestoreTest, BrushPaintsTheLayerBackAndFinishesItWhole) {
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 8);
  EXPECT_FLOAT_EQ(layer->ShownRatio(), 0);
  ASSERT_TRUE(restore->ObjectUpdate->gameObject().SendMessage("AnimEnd"));
  Drag(*restore, {{-1, 0, 0}});
  Run(frame);
  const float painted = layer->ShownRatio();
  EXPECT_GT(painted, 0);
  // One end of the path uncovers less than half, so the full ratio checked later must come from
  // finishing the step, not from this stroke.
  EXPECT_LT(painted, 0.5f);
  ASSERT_TRUE(ToolPlaying());
  EXPECT_EQ(tool->clip->Name(), "AudioSonMoi");
  MoveThrough(*restore, {{1, 0, 0}});
  Run(frame);
  EXPECT_FALSE(restore->isStartUpdate);
  EXPECT_TRUE(layer->gameObject().activeSelf()) << "a restored layer stays";
  EXPECT_FLOAT_EQ(layer->ShownRatio(), 1) << "shown whole, whatever was left unpainted";
  EXPECT_FALSE(ToolPlaying());
  Lift();
  // The extra 0.1 s leaves room for whole frames past the exact end of the slide.
  Run(ExitSlide::kDelay + ExitSlide::kSeconds + 0.1f);
  EXPECT_EQ(controller->numNow, 9);
}

TEST_F(RestoreTest, MultiRestoreReplaysWithoutAChoiceSlot) {
  auto& multi = Tool<ActionMultiRestore>("MultiRestore");
  std::vector<ScratchMask*> brows = {&Mask("BrowLeft", {-2, 3, 0}, ScratchMask::Mode::Restore),
                                     &Mask("BrowRight", {2, 3, 0}, ScratchMask::Mode::Restore)};
  for (ScratchMask* brow : brows) multi.scratchMasks.emplace_back(brow);
  multi.isVideo = true;
  // Sets up a slot that could be read: had EndAction used slot 2, sttChoose would have moved on to
  // 3. It stays at 2 and isWatchVideo stays false, even with isVideo set.
  controller->sttChoose = 2;
  data->SetNumChooseNow(2, 1);
  multi.EndAction();
  for (ScratchMask* brow : brows) EXPECT_FLOAT_EQ(brow->ShownRatio(), 1);
  EXPECT_EQ(controller->sttChoose, 2);
  EXPECT_FALSE(controller->isWatchVideo);
}

}  // namespace
}  // namespace Tessel::Testing
