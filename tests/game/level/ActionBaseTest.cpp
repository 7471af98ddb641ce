#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/tween/DesignerTween.h"
#include "tests/game/level/LevelTestWorld.h"

namespace Tessel::Testing {
namespace {

// A tool that uses the base entry and drag, as the real tools do.
class DragTool : public ActionBase {
 public:
  int checks = 0;
  void UpdateInGame() override {
    if (isStartUpdate) MoveMouse();
  }
  void Check() override { ++checks; }
};

class ActionBaseTest : public LevelTestWorld {
 protected:
  // A drag tool in step 1 of a fresh level, with its tool object at `at` and an entrance tween
  // that does nothing but take 0.3 s.
  DragTool& MakeTool(Engine::Vector3 at, bool zoomOut) {
    Engine::GameObject& root = controller->gameObject();
    Engine::World::BuildScope scope(*world, root.scene());
    DragTool& tool = Engine::GameObject::Create("DragTool", &root).AddComponent<DragTool>();
    Engine::GameObject& body = Engine::GameObject::Create("Tool", &tool.gameObject());
    body.transform().SetPosition(at);
    tool.ObjectUpdate = &body.transform();
    tool.tranformCheck = &body.transform();
    tool.isZoomOut = zoomOut;
    Engine::GameObject& entrance = Engine::GameObject::Create("Entrance", &tool.gameObject());
    auto& tween = entrance.AddComponent<Engine::DesignerTween>();
    tween.kind = Engine::DesignerTween::Kind::LocalMove;
    tween.isRelative = true;
    tween.duration = 0.3f;
    tween.autoPlay = false;
    entrance.SetActive(false);
    tool.entranceTween = &tween;
    const StepScript::Step& first = controller->Script().At(1);
    if (first.field->IsList())
      (controller->*first.field->list)[first.index] = &tool;
    else
      controller->*first.field->slot = &tool;
    return tool;
  }
  Engine::Vector2 ScreenOf(Engine::Vector3 world) const {
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  void Finger(Engine::Input::PointerKind kind, Engine::Vector2 at) { world->input.Queue(kind, at); }
};

struct FramingCase {
  const char* what;
  TypeLevel type;
  bool toolZoomOut;
  float size;
  Engine::Vector2 position;
};

class Framing : public ActionBaseTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(Framing, CameraTweensForOneSecondThenTheEntrancePlays) {
  const FramingCase& c = GetParam();
  PlayLevel(c.type);
  controller->isZoomOut = !c.toolZoomOut;
  camera->orthographicSize = 8;
  camera->transform().SetPosition({1, 2, -10});
  DragTool& tool = MakeTool({0, 0, 0}, c.toolZoomOut);
  FinishStep();
  EXPECT_EQ(controller->isZoomOut, c.toolZoomOut);
  StepFor(0.9f);
  EXPECT_FALSE(tool.entranceTween->gameObject().activeSelf()) << "the entrance waits for the camera";
  StepFor(0.2f);
  EXPECT_TRUE(tool.entranceTween->gameObject().activeSelf());
  EXPECT_TRUE(tool.entranceTween->tween().IsPlaying());
  EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4);
  EXPECT_NEAR(camera->transform().position().x, c.position.x, 1e-4);
  EXPECT_NEAR(camera->transform().position().y, c.position.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(ByLevelType, Framing,
                         ::testing::Values(FramingCase{"ZoomOut", TypeLevel::EAR, true, 10, {0, -1.8f}},
                                           FramingCase{"Santa", TypeLevel::SANTA, false, 6.75f, {1, 2}},
                                           FramingCase{"Ear", TypeLevel::EAR, false, 3, {1, 2}},
                                           FramingCase{
                                               "Armpit", TypeLevel::ARMPIT, false, 3.1f, {-3.6f, -7.7f}},
                                           FramingCase{"LipNose", TypeLevel::LIP_NOSE, false, 5, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ActionBaseTest, SameFramingStartsTheEntranceAtOnce) {
  PlayLevel(TypeLevel::SANTA);
  DragTool& tool = MakeTool({0, 0, 0}, true);
  FinishStep();
  EXPECT_TRUE(tool.entranceTween->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10) << "no camera move";
}

TEST_F(ActionBaseTest, ToolFollowsTheFingerAtItsGrabOffsetAndGlidesBack) {
  PlayLevel(TypeLevel::SANTA);
  const Engine::Vector3 rest{1, -2, 0};
  DragTool& tool = MakeTool(rest, true);
  FinishStep();
  tool.StartTouchMove();
  Engine::Transform& body = *tool.ObjectUpdate;
  EXPECT_FLOAT_EQ(tool.posFirst.x, rest.x);

  world->Step(kLevelFrame);
  EXPECT_EQ(tool.checks, 0) << "no check while the finger is up";

  const Engine::Vector3 grab{1.5f, -1.5f, 0};  // half a unit right of and above the tool
  Finger(Engine::Input::PointerKind::Down, ScreenOf(grab));
  world->Step(kLevelFrame);
  EXPECT_NEAR(body.position().x, rest.x, 1e-3) << "grabbing does not make the tool jump";
  EXPECT_TRUE(tool.isTouch);

  Finger(Engine::Input::PointerKind::Move, ScreenOf({4.5f, 0.5f, 0}));
  world->Step(kLevelFrame);
  EXPECT_NEAR(body.position().x, 4, 1e-3);
  EXPECT_NEAR(body.position().y, 0, 1e-3);
  EXPECT_EQ(tool.checks, 2);

  Finger(Engine::Input::PointerKind::Up, ScreenOf({4.5f, 0.5f, 0}));
  world->Step(kLevelFrame);
  EXPECT_FALSE(tool.isTouch);
  const float share = 3 * kLevelFrame;
  EXPECT_NEAR(body.position().x, 4 + (rest.x - 4) * share, 1e-3) << "one frame of glide, not a jump";
  EXPECT_EQ(tool.checks, 2);
  StepFor(4);
  EXPECT_NEAR(body.position().x, rest.x, 1e-2);
  EXPECT_NEAR(body.position().y, rest.y, 1e-2);

  gameManager->Pause();
  Finger(Engine::Input::PointerKind::Down, ScreenOf({rest.x, rest.y + 1, 0}));
  Finger(Engine::Input::PointerKind::Up, ScreenOf({rest.x, rest.y + 1, 0}));
  world->Step(kLevelFrame);
  EXPECT_EQ(tool.checks, 2) << "a paused game drags nothing";
}

// In the window a press and the first move often land in one frame (8 of 10 quick drags); the
// tool was then grabbed at where the finger ended the frame, so it did not come along.
TEST_F(ActionBaseTest, APressAndAMoveInOneFrameDragTheToolFromThePressedPoint) {
  PlayLevel(TypeLevel::SANTA);
  const Engine::Vector3 rest{1, -2, 0};
  DragTool& tool = MakeTool(rest, true);
  FinishStep();
  tool.StartTouchMove();
  Engine::Transform& body = *tool.ObjectUpdate;
  world->Step(kLevelFrame);

  Finger(Engine::Input::PointerKind::Down, ScreenOf({1.5f, -1.5f, 0}));  // on the tool
  Finger(Engine::Input::PointerKind::Move, ScreenOf({3.5f, 0.5f, 0}));
  world->Step(kLevelFrame);
  EXPECT_NEAR(body.position().x, 3, 1e-3) << "the tool came along in the press's own frame";
  EXPECT_NEAR(body.position().y, 0, 1e-3);
  Finger(Engine::Input::PointerKind::Move, ScreenOf({4.5f, 1.5f, 0}));
  world->Step(kLevelFrame);
  EXPECT_NEAR(body.position().x, 4, 1e-3) << "and keeps the offset it was grabbed at";
  EXPECT_NEAR(body.position().y, 1, 1e-3);
}

// The working point sits 2.5 units from where the tool is held, in each diagonal direction.
class HeldFarFromTheTip : public ActionBaseTest, public ::testing::WithParamInterface<Engine::Vector2> {};

// A tool held far from its working point could not bring it to the screen's edge behind it:
// with the finger at the edge, the working point lay 2.5 units short (a foam spot under the top
// bar stayed out of reach). Near that edge the offset gives way; in the middle it is kept.
TEST_P(HeldFarFromTheTip, TheWorkingPointReachesEveryEdgeWithTheFinger) {
  const Engine::Vector2 offset = GetParam();
  PlayLevel(TypeLevel::SANTA);
  DragTool& tool = MakeTool({0, -2, 0}, true);
  Engine::GameObject& tip = Engine::GameObject::Create("Tip", &tool.ObjectUpdate->gameObject());
  tip.transform().localPosition = {offset.x, offset.y, 0};
  tool.tranformCheck = &tip.transform();
  FinishStep();
  tool.StartTouchMove();
  world->Step(kLevelFrame);
  Finger(Engine::Input::PointerKind::Down, ScreenOf({0, -2, 0}));
  world->Step(kLevelFrame);

  auto workingPointWithFingerAt = [&](Engine::Vector2 screen) {
    Finger(Engine::Input::PointerKind::Move, screen);
    world->Step(kLevelFrame);
    return ScreenOf(tip.transform().position());
  };
  const Engine::Vector2 middle = workingPointWithFingerAt(ScreenOf({0, -2, 0}));
  const Engine::Vector2 rigid = ScreenOf({offset.x, -2 + offset.y, 0});
  EXPECT_NEAR(middle.x, rigid.x, 0.5f) << "away from the edges the grab offset holds";
  EXPECT_NEAR(middle.y, rigid.y, 0.5f);

  const float w = Engine::Screen::width, h = Engine::Screen::height;
  // The edges behind the working point: right of it when it lies left of the finger, and so on.
  const Engine::Vector2 corner{offset.x < 0 ? w : 0, offset.y > 0 ? 0 : h};
  const Engine::Vector2 reached = workingPointWithFingerAt(corner);
  EXPECT_NEAR(reached.x, corner.x, 0.5f);
  EXPECT_NEAR(reached.y, corner.y, 0.5f);
  // No jump on the way: a pixel of finger moves the working point by two at most.
  const Engine::Vector2 nudged =
      workingPointWithFingerAt({corner.x + (corner.x > 0 ? -1.0f : 1.0f), corner.y});
  EXPECT_LE(std::abs(nudged.x - reached.x), 2.01f);
}

INSTANTIATE_TEST_SUITE_P(Diagonals, HeldFarFromTheTip,
                         ::testing::Values(Engine::Vector2{-2.5f, 2.5f}, Engine::Vector2{2.5f, 2.5f},
                                           Engine::Vector2{-2.5f, -2.5f}, Engine::Vector2{2.5f, -2.5f}));

TEST_F(ActionBaseTest, NextLevelAdvancesOnceAndHidesTheTool) {
  PlayLevel(TypeLevel::SANTA);
  DragTool& tool = MakeTool({0, 0, 0}, true);
  FinishStep();
  ASSERT_EQ(data->GetNumNow(), 1);
  tool.NextLevel();
  EXPECT_TRUE(tool.Invoke("NextLevel")) << "animation events reach it by name";
  EXPECT_EQ(data->GetNumNow(), 2);
  EXPECT_FALSE(tool.ObjectUpdate->gameObject().activeSelf());
}

TEST_F(ActionBaseTest, DesignerBindingStartsTheDrag) {
  PlayLevel(TypeLevel::SANTA);
  DragTool& tool = MakeTool({2, 3, 0}, true);
  tool.entranceTween->onComplete.AddListener([&tool] { tool.Invoke("StartTouchMove"); });
  FinishStep();
  EXPECT_FALSE(tool.isStartUpdate);
  StepFor(0.4f);
  EXPECT_TRUE(tool.isStartUpdate);
  EXPECT_FLOAT_EQ(tool.posFirst.x, 2);
  EXPECT_FLOAT_EQ(tool.posFirst.y, 3);
  EXPECT_TRUE(tool.Invoke("StopTouchMove"));
  EXPECT_FALSE(tool.isStartUpdate);
}

}  // namespace
}  // namespace Tessel::Testing
