/*
 * Checks the two steps that change what is on show instead of cleaning it: one swaps a whole view
 * for another, the other swaps a single picture. The view tests go through the level controller,
 * both by entering the step in play and by resuming a later one, because the switch also restores
 * dirt that the following scrub removes. The picture tests call Enter() directly, with and without
 * an object to hide.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/tools/cleaning/ActionMultiClean.h"
#include "game/tools/cleaning/CheckAnimMultiClean.h"
#include "game/tools/switches/ActionChangeScene.h"
#include "game/tools/switches/ActionChangeSprite.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::ScratchMask;
using Engine::Vector3;

// MOUTH's step 4: the view switches to the lower teeth, whose plaque the brush then scrubs.
class SceneSwitchTest : public ToolTestWorld {
 protected:
  SceneSwitchTest() {
    wholeMouth = &Engine::GameObject::Create("WholeMouth");
    lowerTeeth = &Engine::GameObject::Create("LowerTeeth");
    lowerTeeth->SetActive(false);
    plaque = &Mask("Plaque", {0, 0, 0});
    // As a child of the lower teeth, the plaque is hidden and shown with that view. The same mask
    // is given to the brush and to the scene change, so what one scrubs the other makes whole.
    plaque->gameObject().SetParent(lowerTeeth);
    brush = &Tool<ActionMultiClean>("Brush");
    brush->scratchMasks.emplace_back(plaque);
    brush->checkPoints = &Points({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    brush->ObjectUpdate->gameObject().AddComponent<CheckAnimMultiClean>().actionClean = brush;
    controller->actionMultiClean = {brush};
    change = &Engine::GameObject::Create("actionChangeScene").AddComponent<ActionChangeScene>();
    change->sceneBefore = wholeMouth;
    change->sceneAfter = lowerTeeth;
    change->scratchMasks.emplace_back(plaque);
    controller->actionChangeScene = {change};
    controller->typeLevel = TypeLevel::MOUTH;
  }

  Engine::GameObject* wholeMouth = nullptr;
  Engine::GameObject* lowerTeeth = nullptr;
  ScratchMask* plaque = nullptr;
  ActionMultiClean* brush = nullptr;
  ActionChangeScene* change = nullptr;
};

TEST_F(SceneSwitchTest, EachEntryShowsTheNewViewWithItsDirtWholeAgain) {
  // NextEnter moves on by one, so starting from 3 enters step 4. The brush is then the current
  // tool, which shows that the switch and the scrub belong to the same step.
  controller->numNow = 3;
  controller->NextEnter();
  ASSERT_EQ(controller->CurrentTool(), brush);
  EXPECT_TRUE(lowerTeeth->activeSelf());
  EXPECT_FALSE(wholeMouth->activeSelf());

  brush->StartTouchMove();
  // The stroke stops at x = 0, leaving the check point at x = 1 out of the 0.3 reach, so the
  // plaque is only partly scrubbed.
  Drag(*brush, {{-1, 0, 0}, {0, 0, 0}});
  Lift();
  ASSERT_LT(plaque->ShownRatio(), 1) << "the brush has scrubbed some plaque";

  // Entering a second time finds the views already switched, so this must restore the mask without
  // toggling the views back.
  change->Enter();
  EXPECT_FLOAT_EQ(plaque->ShownRatio(), 1);
  EXPECT_TRUE(lowerTeeth->activeSelf());
  EXPECT_FALSE(wholeMouth->activeSelf());
}

TEST_F(SceneSwitchTest, ALevelResumedAfterTheScrubShowsTheScrubbedSecondView) {
  // Resuming at step 5 replays step 4's result. The order matters: a switch replayed after the
  // scrub would make the plaque whole again.
  data->SetNumNow(5);
  controller->Enter();
  EXPECT_TRUE(lowerTeeth->activeSelf());
  EXPECT_FALSE(wholeMouth->activeSelf());
  EXPECT_FALSE(plaque->gameObject().activeSelf()) << "the scrub's result, put in place after the switch";
  EXPECT_EQ(controller->numNow, 5);
}

struct SpriteCase {
  const char* name;
  bool withTurnOff;
};

class SpriteSwitchTest : public ToolTestWorld, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteSwitchTest, SetsThePictureAndHidesOnlyItsObject) {
  auto& arm = Engine::GameObject::Create("Arm").AddComponent<Engine::SpriteRenderer>();
  const auto raised = std::make_shared<Engine::Sprite>();
  const auto lowered = std::make_shared<Engine::Sprite>();
  arm.sprite = raised;
  Engine::GameObject& stain = Engine::GameObject::Create("Stain");
  // This object is never given to the change, so it shows that nothing else gets hidden.
  Engine::GameObject& other = Engine::GameObject::Create("Other");
  auto& change = Engine::GameObject::Create("actionChangeSprite").AddComponent<ActionChangeSprite>();
  change.spriteChange = &arm;
  change.imgChange = lowered;
  // In the other case objTurnOff is left unset, and Enter must still set the picture.
  if (GetParam().withTurnOff) change.objTurnOff = &stain;

  change.Enter();
  EXPECT_EQ(arm.sprite, lowered);
  EXPECT_EQ(stain.activeSelf(), !GetParam().withTurnOff);
  EXPECT_TRUE(other.activeSelf());
  EXPECT_TRUE(arm.gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSwitchTest,
                         ::testing::Values(SpriteCase{"WithTurnOff", true},
                                           SpriteCase{"WithoutTurnOff", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
