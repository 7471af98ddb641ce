#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/scratch/ScratchMask.h"

using namespace Engine;

namespace {

constexpr float kMaskFrame = 1 / 60.f;

// Calls the mask's update only while `active`, as a tool does during its own step.
class FakeTool : public Component {
 public:
  ScratchMask* mask = nullptr;
  bool active = true;

 protected:
  void Update() override {
    if (active && mask) mask->UpdateMask();
  }
};

// A 4 x 4 world-unit surface centred at the origin (400 px sprite at 100 px per unit).
class ScratchMaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "dirt";
    sprite->size = {400, 400};
    GameObject& dirt = GameObject::Create("dirt");
    dirt.AddComponent<SpriteRenderer>().sprite = sprite;
    mask = &dirt.AddComponent<ScratchMask>();
    mask->brushSize = 0.5f;
    GameObject& toolObject = GameObject::Create("tool");
    tip = &GameObject::Create("tip", &toolObject).transform();
    mask->SetErasePoint(tip);
    tool = &toolObject.AddComponent<FakeTool>();
    tool->mask = mask;
    world.Step(kMaskFrame);
  }
  void Finger(Input::PointerKind kind) { world.input.Queue(kind, {540, 960}); }
  // Moves the erase point in a straight line over `frames` frames with the finger held.
  void Stroke(Vector3 from, Vector3 to, int frames) {
    tip->SetPosition(from);
    Finger(Input::PointerKind::Down);
    for (int i = 0; i <= frames; ++i) {
      tip->SetPosition(Vector3::Lerp(from, to, static_cast<float>(i) / frames));
      world.Step(kMaskFrame);
    }
  }
  uint8_t At(Vector3 world) const {
    Vector2 t = mask->WorldToTexel(world);
    return mask->buffer().At(static_cast<int>(t.x), static_cast<int>(t.y));
  }

  World world;
  ScratchMask* mask = nullptr;
  Transform* tip = nullptr;
  FakeTool* tool = nullptr;
};

TEST_F(ScratchMaskTest, EraseFollowsTheErasePointContinuouslyWhileHeld) {
  EXPECT_EQ(At({0, 0, 0}), 255);
  Stroke({-1.5f, 0, 0}, {1.5f, 0, 0}, 2);  // 1.5 units a frame: far more than the brush
  EXPECT_TRUE(mask->IsErasing());
  for (float x = -1.5f; x <= 1.5f; x += 0.1f) EXPECT_EQ(At({x, 0, 0}), 0) << "gap at x=" << x;
  EXPECT_EQ(At({0, 1.5f, 0}), 255) << "away from the stroke the surface stays";
  Finger(Input::PointerKind::Up);
  world.Step(kMaskFrame);
  EXPECT_FALSE(mask->IsErasing());
}

TEST_F(ScratchMaskTest, NothingChangesWithoutTheFingerOrOutsideTheToolsUpdate) {
  tip->SetPosition({0, 0, 0});
  world.Step(kMaskFrame);
  EXPECT_EQ(At({0, 0, 0}), 255) << "finger not held";
  tool->active = false;
  Stroke({-1, 0, 0}, {1, 0, 0}, 4);
  EXPECT_EQ(At({0, 0, 0}), 255) << "the owner did not call the update";
  EXPECT_FALSE(mask->IsErasing());
}

TEST_F(ScratchMaskTest, OutsideTheBoundsIsNotErasing) {
  Stroke({5, 5, 0}, {6, 5, 0}, 3);
  EXPECT_FALSE(mask->IsErasing());
  EXPECT_FLOAT_EQ(mask->ShownRatio(), 1.0f);
}

TEST_F(ScratchMaskTest, RestoreResetAndShowWholeFollowTheMode) {
  mask->SetMode(ScratchMask::Mode::Restore);
  mask->ResetMask();
  EXPECT_FLOAT_EQ(mask->ShownRatio(), 0.0f) << "restore mode resets to hidden";
  Stroke({-1, 0, 0}, {1, 0, 0}, 4);
  EXPECT_EQ(At({0, 0, 0}), 255) << "restore paints the surface back";
  EXPECT_EQ(At({0, 1.5f, 0}), 0);
  mask->ShowWhole();
  EXPECT_FLOAT_EQ(mask->ShownRatio(), 1.0f);
  mask->SetMode(ScratchMask::Mode::Erase);
  Stroke({-1, 0, 0}, {1, 0, 0}, 4);
  EXPECT_LT(mask->ShownRatio(), 1.0f);
  mask->ResetMask();
  EXPECT_FLOAT_EQ(mask->ShownRatio(), 1.0f) << "erase mode resets to whole";
}

TEST_F(ScratchMaskTest, RendererSeesOnlyTheTouchedArea) {
  const uint64_t before = mask->buffer().version();
  Stroke({0, 0, 0}, {0.2f, 0, 0}, 1);
  const MaskRect changed = mask->buffer().ChangedSince(before);
  EXPECT_GT(changed.width, 0);
  EXPECT_LT(changed.width * changed.height, mask->buffer().width() * mask->buffer().height() / 8);
  EXPECT_TRUE(mask->buffer().ChangedSince(mask->buffer().version()).Empty());
}

// A mask may paint a surface on another object (a make-up layer under the face); when that
// object goes first, as a scene unload may do, the mask must not touch the dead renderer.
TEST(ScratchMaskSurfaceTest, SurfaceOnAnotherObjectMayBeDestroyedFirst) {
  World world;
  GameObject& layer = GameObject::Create("layer");
  auto& surface = layer.AddComponent<SpriteRenderer>();
  auto sprite = std::make_shared<Sprite>();
  sprite->size = {100, 100};
  surface.sprite = sprite;
  GameObject& holder = GameObject::Create("mask");
  ScratchMask* mask = nullptr;
  {
    World::BuildScope build(world);
    mask = &holder.AddComponent<ScratchMask>();
    mask->surface = &surface;
  }
  GameObject& tip = GameObject::Create("tip");
  mask->SetErasePoint(&tip.transform());
  ASSERT_EQ(surface.mask, &mask->buffer());

  world.Destroy(&layer);
  world.Step(kMaskFrame);
  world.input.Queue(Input::PointerKind::Down, {540, 960});
  world.Step(kMaskFrame);
  mask->UpdateMask();
  EXPECT_FALSE(mask->IsErasing()) << "no surface, nothing to erase";
  EXPECT_EQ(mask->WorldToTexel({0, 0, 0}).x, 0.0f);
  world.Destroy(&holder);
  world.Step(kMaskFrame);  // the mask's OnDestroy runs after its surface is gone
}

}  // namespace
