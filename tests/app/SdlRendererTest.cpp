#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/TextureCache.h"
#include "tests/support/DrawItems.h"

namespace {

using namespace Engine;

// Without a GPU (here SDL's dummy video driver) the window is painted by the game's own software
// renderer: what it shows is exactly that renderer's frame, opaque, letterboxed, turned quads and
// translucent tints included.
// A 300x700 window on SDL's dummy video driver (no GPU), and a cache of its own for the
// software renderer each test compares the window with.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    window = SdlWindow::Open(300, 700);
    ASSERT_NE(window, nullptr);
  }

  std::unique_ptr<SdlRenderer> MakeRenderer() {
    auto renderer = SdlRenderer::Create(*window, windowTextures, fonts, false);
    EXPECT_NE(renderer, nullptr);
    return renderer;
  }

  std::unique_ptr<SdlWindow> window;  // outlives everything drawn into it, as before
  CairoSvgRasterizer rasterizer;
  TextureCache windowTextures{rasterizer}, ownTextures{rasterizer};
  FontRenderer fonts;
};

TEST_F(SdlRendererTest, WithoutAGpuTheWindowShowsTheSoftwareRenderersFrame) {
  auto renderer = MakeRenderer();
  ASSERT_NE(renderer, nullptr);
  ArtLibrary art;
  SpritePtr sponge = art.Get("tools/sponge"), background = art.Get("ui/bg_salon");
  DrawList list;
  list.clearColor = Color(0.2f, 0.3f, 0.4f, 1);
  list.items.push_back(TestSupport::QuadItem(background.get(), {0, 0, 1080, 1920}));
  list.items.push_back(
      TestSupport::QuadItem(sponge.get(), {100, 300, 400, 300}, Color(1, 0.5f, 0.5f, 0.6f), 30));
  list.items.push_back(TestSupport::QuadItem(nullptr, {600, 1500, 300, 200}, Color(0, 1, 0, 0.5f)));
  renderer->Render(list);
  const Image shown = renderer->ReadFrame();

  SoftwareRenderer own(ownTextures, fonts, 300, 700, 1);
  own.Render(list);
  ASSERT_EQ(shown.width, 300);
  ASSERT_EQ(shown.height, 700);
  EXPECT_TRUE(shown.pixels == own.Frame().pixels);
}

// A frame of many pictures seen for the first time (a level appearing) is not drawn while the
// cache's helper makes them: the window keeps its last frame, then shows the new one whole, as
// the software renderer draws it with every picture made on the spot.
TEST_F(SdlRendererTest, AFrameOfManyNewPicturesKeepsTheLastFrameUntilItCanBeShownWhole) {
  windowTextures.SetStandIns(true);  // as the window
  auto renderer = MakeRenderer();
  ASSERT_NE(renderer, nullptr);
  ArtLibrary art;
  DrawList loading;
  loading.items.push_back(TestSupport::QuadItem(nullptr, {0, 0, 1080, 1920}, Color(0.1f, 0, 0.2f, 1)));
  renderer->Render(loading);
  const Image shownBefore = renderer->ReadFrame();

  std::vector<SpritePtr> pictures;
  DrawList level;
  for (const char* name : {"ui/bg_salon", "ui/bg_win", "ui/bg_lobby"}) {
    pictures.push_back(art.Get(name));
    level.items.push_back(TestSupport::QuadItem(pictures.back().get(), {0, 0, 1080, 1920}));
  }
  renderer->Render(level);
  EXPECT_EQ(renderer->stats().heldFrames, 1u);
  EXPECT_TRUE(renderer->ReadFrame().pixels == shownBefore.pixels) << "the last frame stays";

  windowTextures.WaitForHelper();
  renderer->Render(level);
  EXPECT_EQ(renderer->stats().heldFrames, 1u) << "the hold ends once the pictures are made";
  SoftwareRenderer own(ownTextures, fonts, 300, 700, 1);
  own.Render(level);
  EXPECT_TRUE(renderer->ReadFrame().pixels == own.Frame().pixels);
}

}  // namespace
