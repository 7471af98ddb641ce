/*
 * Plays a make-up step that offers colours again and again, from the first card to the saved
 * choice. The fixture wires a red and a pink colour so that one index, 0 or 1, means the same
 * colour in the masks, icons, skins, cards and the saved slot. A test enters the step, picks a
 * colour, runs a frame, sends AnimEnd to let the tool in, then drags, lifts and waits out the
 * slide. Strokes bring up the picked mask, passing both check points finishes it, and Next ends
 * the step. Further tests cover kept colours, a resumed level and the look and sound of each kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "game/tools/cleaning/ActionMakeUp.h"
#include "game/tools/cleaning/CheckAnimMakeUp.h"
#include "game/tools/common/ExitSlide.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::ScratchMask;
using Engine::Vector3;

// NOVA: step 5 offers actionMakeUps[0]; a lipstick in two colours, each with its own mask, and a
// tool figure whose skin shows the colour.
class MakeUpWorld : public ToolTestWorld {
 protected:
  MakeUpWorld() {
    controller->typeLevel = TypeLevel::NOVA;
    makeUp = &Tool<ActionMakeUp>("MakeUp");
    for (const char* colour : {"red", "pink"}) {
      // Restore masks start unpainted, so ShownRatio begins at 0 and rises with the strokes.
      masks.push_back(&Mask(std::string("Lips_") + colour, {0, 0, 0}, ScratchMask::Mode::Restore));
      makeUp->scratchMasks.emplace_back(masks.back());
      auto icon = std::make_shared<Engine::Sprite>();
      icon->name = colour;
      makeUp->spriteUIs.push_back(icon);
      makeUp->nameSkinSpine.push_back(colour);
    }
    makeUp->isVideo = {false, false};
    makeUp->numScale = {1, 1.2f};
    makeUp->checkPoints = &Points({{-1, 0, 0}, {1, 0, 0}});
    figure = &makeUp->ObjectUpdate->gameObject().AddComponent<Engine::SkeletonFigure>();
    // Each skin fills the same slot, "tip", so the name of its attachment tells which skin is on.
    // A kind that leaves the tool's look alone stays at brush_base.
    figure->AddSkin("base", {{"tip", "brush_base"}});
    figure->AddSkin("red", {{"tip", "brush_red"}});
    figure->AddSkin("pink", {{"tip", "brush_pink"}});
    figure->SetSkin("base");
    // Sits on the moving object because the tests send AnimEnd there.
    makeUp->ObjectUpdate->gameObject().AddComponent<CheckAnimMakeUp>().actionMakeUp = makeUp;
    controller->actionMakeUps = {makeUp};
    controller->scratchMasks = {masks[0], masks[1]};
  }
  bool Shown(int colour) const { return masks[colour]->gameObject().activeSelf(); }
  // Picks a colour, lets the tool in and paints the whole path.
  void Apply(int colour) {
    Pick(colour);
    Run(frame);
    // A failed ASSERT returns from Apply alone; the calling test goes on with its next line.
    ASSERT_TRUE(makeUp->ObjectUpdate->gameObject().SendMessage("AnimEnd"));
    Drag(*makeUp, {{-1, 0, 0}, {1, 0, 0}});
    Run(frame);
    Lift();
  }

  ActionMakeUp* makeUp = nullptr;
  std::vector<ScratchMask*> masks;
  Engine::SkeletonFigure* figure = nullptr;
};

using MakeUpTest = MakeUpWorld;

TEST_F(MakeUpTest, ColoursRepeatUntilNextSavesTheLastOne) {
  // NextEnter moves one step on, so the step under test is reached from the number before it.
  controller->numNow = 4;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, 5);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(CardShown(0));
  EXPECT_TRUE(CardShown(1));
  EXPECT_FALSE(CardShown(2)) << "two icons, two cards";
  EXPECT_FALSE(NextShown()) << "the first showing offers colours only";
  EXPECT_TRUE(makeUp->isTouchBtn);

  Pick(1);
  Run(frame);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(0)) << "other colours come off";
  EXPECT_FLOAT_EQ(masks[1]->ShownRatio(), 0) << "the picked colour starts unpainted";
  EXPECT_EQ(figure->GetAttachment("tip"), "brush_pink");
  EXPECT_EQ(masks[1]->erasePoint.Get(), makeUp->tranformCheck.Get());

  ASSERT_TRUE(makeUp->ObjectUpdate->gameObject().SendMessage("AnimEnd"));
  // Reaches the left check point but not the right one at x = 1, so the colour is begun and not
  // finished.
  Drag(*makeUp, {{-1, 0, 0}});
  EXPECT_GT(masks[1]->ShownRatio(), 0) << "painting brings the colour on";
  EXPECT_LT(masks[1]->ShownRatio(), 1);
  EXPECT_FLOAT_EQ(masks[0]->ShownRatio(), 0) << "only the picked colour's mask is stroked";
  // Goes on with the same held finger to the second point; the frame after it lets the step notice
  // the finished set.
  MoveThrough(*makeUp, {{1, 0, 0}});
  Run(frame);
  EXPECT_FLOAT_EQ(masks[1]->ShownRatio(), 1) << "a finished colour shows whole";
  EXPECT_FALSE(PanelShown()) << "the panel waits for the slide";
  Lift();
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(NextShown()) << "after a colour, Next is offered";
  EXPECT_FALSE(PickShown(1)) << "the colour just applied cannot be picked again";
  EXPECT_TRUE(PickShown(0));
  EXPECT_FALSE(makeUp->ObjectUpdate->gameObject().activeSelf());
  // The points start afresh, so the next colour has to be painted along the whole path again.
  EXPECT_EQ(makeUp->checkPoints->intCheck, 0);
  EXPECT_EQ(controller->numNow, 5) << "one colour does not end the step";
  EXPECT_EQ(data->GetNumChooseNow(0), 0) << "nothing is saved before Next";

  Apply(0);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_EQ(figure->GetAttachment("tip"), "brush_red");
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_FALSE(PickShown(0));
  EXPECT_TRUE(PickShown(1)) << "a colour applied before can be picked again";

  // Red is index 0, and the slot already read 0 before anything was saved. Putting 5 there first
  // proves that Next wrote the 0.
  data->SetNumChooseNow(0, 5);
  // A double press must count once: numNow goes from 5 to 6, not to 7, and sttChoose ends at 1.
  PressNext();
  PressNext();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(data->GetNumChooseNow(0), 0) << "the colour applied last";
  EXPECT_EQ(controller->sttChoose, 1);
  EXPECT_EQ(controller->numNow, 6);
}

TEST_F(MakeUpTest, KeptColoursStayUnderANewOne) {
  // With this set, colours applied earlier stay on; with the default, picking another colour hides
  // them, as the test above shows.
  makeUp->isReplaceChoose = true;
  controller->numNow = 4;
  controller->NextEnter();
  Apply(1);
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  Pick(0);
  Run(frame);
  EXPECT_TRUE(Shown(1));
  EXPECT_FLOAT_EQ(masks[1]->ShownRatio(), 1);
  // The earlier colour is drawn below and the new one above, so fresh paint is not hidden by the
  // old.
  EXPECT_EQ(masks[1]->surface->sortingOrder, ActionMakeUp::kUnderSortingOrder);
  EXPECT_EQ(masks[0]->surface->sortingOrder, ActionMakeUp::kPickedSortingOrder);
}

TEST_F(MakeUpTest, AResumedLevelShowsTheSavedColourFinished) {
  // 6 lies past the colour step, so Enter replays step 5 as finished. Slot 0 holds 1, which brings
  // back pink, and reading it moves sttChoose from slot 0 to 1.
  data->SetNumNow(6);
  data->SetNumChooseNow(0, 1);
  controller->Enter();
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FLOAT_EQ(masks[1]->ShownRatio(), 1);
  EXPECT_EQ(controller->sttChoose, 1);
}

// Which kinds show the colour on the tool, and the brush sound of each kind.
struct KindCase {
  TypeActionMakeUp kind;
  const char* attachment;  // on the tool after picking colour 1
  const char* clip;        // on the tool channel while painting
};

class MakeUpKindTest : public MakeUpWorld, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MakeUpKindTest, ToolLookAndSoundFollowTheKind) {
  makeUp->typeActionMakeUp = GetParam().kind;
  controller->numNow = 4;
  controller->NextEnter();
  Pick(1);
  Run(frame);
  // The look is checked before AnimEnd: the skin changes with the pick, not with the first stroke.
  EXPECT_EQ(figure->GetAttachment("tip"), GetParam().attachment);
  ASSERT_TRUE(makeUp->ObjectUpdate->gameObject().SendMessage("AnimEnd"));
  // Stops well short of the right check point, so the step is still painting when its sound is
  // checked.
  Drag(*makeUp, {{-0.5f, 0, 0}});
  Run(frame);
  ASSERT_TRUE(ToolPlaying());
  // Ends the test here on a missing clip, before the next line would dereference it.
  ASSERT_NE(tool->clip, nullptr);
  EXPECT_EQ(tool->clip->Name(), GetParam().clip);
}

// Three kinds put the picked skin on the tool and three keep brush_base. LIPSTICK and HAIR_DYLING
// share a clip, so the attachment is what tells those two apart.
INSTANTIATE_TEST_SUITE_P(
    Tools, MakeUpKindTest,
    ::testing::Values(KindCase{TypeActionMakeUp::LIPSTICK, "brush_pink", "AudioSonMoi"},
                      KindCase{TypeActionMakeUp::CHEEK, "brush_pink", "AudioDanhMa"},
                      KindCase{TypeActionMakeUp::EYESHADOW, "brush_pink", "AudioMatNuoc"},
                      KindCase{TypeActionMakeUp::LASHES, "brush_base", "AudioMascara"},
                      KindCase{TypeActionMakeUp::EYEBROW, "brush_base", "AudioDanhMi"},
                      KindCase{TypeActionMakeUp::HAIR_DYLING, "brush_base", "AudioSonMoi"}),
    [](const auto& info) { return ToString(info.param.kind); });

}  // namespace
}  // namespace Tessel::Testing
