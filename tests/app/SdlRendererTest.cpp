#include <gtest/gtest.h>

#include <cstdlib>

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
TEST(SdlRenderer, WithoutAGpuTheWindowShowsTheSoftwareRenderersFrame) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto window = SdlWindow::Open(300, 700);
  ASSERT_NE(window, nullptr);
  CairoSvgRasterizer rasterizer;
  TextureCache windowTextures(rasterizer), ownTextures(rasterizer);
  FontRenderer fonts;
  auto renderer = SdlRenderer::Create(*window, windowTextures, fonts, false);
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

}  // namespace
