#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/AutoScrollUV.h"
#include "tests/game/util/UtilTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::Rect;
using Engine::Vector2;
using Utilities::AutoScrollUV;

std::shared_ptr<const Engine::Sprite> Picture(const char* name, Rect region = {0, 0, 1, 1}) {
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->name = name;
  sprite->svg = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'/>";
  sprite->size = {64, 64};
  sprite->region = region;
  return sprite;
}

class AutoScrollUVTest : public UtilTestWorld {
 protected:
  AutoScrollUV& MakeScroller(std::shared_ptr<const Engine::Sprite> sprite, Vector2 speed) {
    return Make<AutoScrollUV>("Water", [&](AutoScrollUV& s) {
      s.gameObject().AddComponent<Engine::SpriteRenderer>().sprite = sprite;
      s.scrollSpeed = speed;
    });
  }
  static const Rect& Shown(const AutoScrollUV& s) {
    return s.GetComponent<Engine::SpriteRenderer>()->sprite->region;
  }
};

struct ScrollCase {
  const char* name;
  friend void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }
  Rect startRegion;
  Vector2 speed;
  float seconds;
  Vector2 expectedOffset;  // unwrapped, as the field keeps it
  Vector2 expectedCorner;  // where the shown region begins, top-left origin
};

class AutoScrollUVCaseTest : public AutoScrollUVTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(AutoScrollUVCaseTest, SlidesThePictureBySpeedTimesTime) {
  const ScrollCase& c = GetParam();
  auto original = Picture("ui/water", c.startRegion);
  AutoScrollUV& scroller = MakeScroller(original, c.speed);
  StepFor(c.seconds);
  EXPECT_NEAR(scroller.offset.x, c.expectedOffset.x, 1e-3f);
  EXPECT_NEAR(scroller.offset.y, c.expectedOffset.y, 1e-3f);
  const Rect& shown = Shown(scroller);
  EXPECT_NEAR(shown.x, c.expectedCorner.x, 1e-3f);
  EXPECT_NEAR(shown.y, c.expectedCorner.y, 1e-3f);
  EXPECT_EQ(shown.width, c.startRegion.width) << "only the region's place moves";
  EXPECT_EQ(original->region, c.startRegion) << "the shared sprite that other renderers draw is untouched";
  EXPECT_EQ(scroller.rend->sprite->name, "ui/water") << "the same picture, so the same raster";
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AutoScrollUVCaseTest,
    ::testing::Values(
        ScrollCase{"Sideways", {0, 0, 1, 1}, {0.5f, 0}, 1, {0.5f, 0}, {0.5f, 0}},
        ScrollCase{"WrapsLikeARepeatingTexture", {0, 0, 1, 1}, {0.5f, 0}, 3, {1.5f, 0}, {0.5f, 0}},
        ScrollCase{"BackwardsWrapsToo", {0, 0, 1, 1}, {-0.25f, 0}, 1, {-0.25f, 0}, {0.75f, 0}},
        ScrollCase{"UpTheTextureIsUpThePicture", {0, 0, 1, 1}, {0, 0.25f}, 1, {0, 0.25f}, {0, 0.75f}},
        ScrollCase{"ASheetFrameScrollsFromWhereItIs",
                   {0.5f, 0.25f, 0.5f, 0.5f},
                   {0.1f, 0.1f},
                   1,
                   {0.6f, -0.15f},
                   {0.6f, 0.15f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoScrollUVTest, StandsStillWhileTheGameIsPaused) {
  AutoScrollUV& scroller = MakeScroller(Picture("ui/water"), {0.5f, 0.5f});
  world.time.timeScale = 0;
  StepFor(1);
  EXPECT_EQ(scroller.offset, Vector2(0, 0));
  EXPECT_EQ(Shown(scroller), (Rect{0, 0, 1, 1}));
}

TEST_F(AutoScrollUVTest, ASwappedSpriteGoesOnScrollingFromTheSameOffset) {
  AutoScrollUV& scroller = MakeScroller(Picture("ui/water"), {0.25f, 0});
  StepFor(1);
  auto second = Picture("ui/lava");
  scroller.rend->sprite = second;
  StepFor(1);
  EXPECT_EQ(scroller.rend->sprite->name, "ui/lava");
  EXPECT_NEAR(Shown(scroller).x, 0.5f, 1e-3f);
  EXPECT_EQ(second->region.x, 0) << "the new sprite is copied before it is moved";
}

TEST_F(AutoScrollUVTest, ARendererWithoutASpriteWaitsForOne) {
  AutoScrollUV& scroller = MakeScroller(nullptr, {0.25f, 0});
  StepFor(1);
  EXPECT_EQ(scroller.rend->sprite, nullptr);
  scroller.rend->sprite = Picture("ui/water");
  StepFor(1.0f / 60);
  EXPECT_NEAR(Shown(scroller).x, 0.25f + 0.25f / 60, 1e-3f) << "the offset kept counting";
}

struct MissingCase {
  const char* name;
  friend void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }
  int slot;
  const char* property;
  bool withRenderer;
  const char* warning;
};

class AutoScrollUVMissingTest : public AutoScrollUVTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AutoScrollUVMissingTest, WarnsAndScrollsNothing) {
  const MissingCase& c = GetParam();
  Engine::Log::SetEnabled(true);
  auto sprite = Picture("ui/water");
  AutoScrollUV& scroller = Make<AutoScrollUV>("Water", [&](AutoScrollUV& s) {
    if (c.withRenderer) s.gameObject().AddComponent<Engine::SpriteRenderer>().sprite = sprite;
    s.targetMaterialSlot = c.slot;
    s.propertyName = c.property;
    s.scrollSpeed = {0.5f, 0.5f};
  });
  StepFor(1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, c.warning));
  if (c.withRenderer) {
    EXPECT_EQ(scroller.rend->sprite, sprite) << "the renderer keeps drawing its own sprite";
    EXPECT_EQ(sprite->region, (Rect{0, 0, 1, 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Setups, AutoScrollUVMissingTest,
    ::testing::Values(MissingCase{"NoRenderer", 0, "_MainTex", false, "no sprite renderer"},
                      MissingCase{"SecondMaterial", 1, "_MainTex", true,
                                  "material 1 has no texture _MainTex"},
                      MissingCase{"OtherTexture", 0, "_BumpMap", true, "material 0 has no texture _BumpMap"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
