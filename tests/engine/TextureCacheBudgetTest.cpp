#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/TextureCache.h"
#include "tests/support/DrawItems.h"

namespace {

using namespace Engine;

// Opaque pictures; holds no state, so the helper thread may use it too.
class FlatRasterizer : public SvgRasterizer {
 public:
  Image Rasterize(const std::string&, int width, int height) override {
    Image image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), 255);
    return image;
  }
};

const std::string kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect width=\"64\" "
    "height=\"64\"/></svg>";

size_t RasterBytes(int bucketed) { return size_t(bucketed + 2 * TextureCache::border) * (bucketed + 2) * 4; }

// Frames of different pictures at different sizes, now and then a screen made ahead: after each
// frame the cache holds no more than the budget, or than what that frame drew and what was made
// ahead for it; and nothing a frame drew goes before the frame has ended.
TEST(TextureCacheBudget, AfterEveryFrameTheCacheHoldsItsBudgetOrWhatThatFrameNeeded) {
  FlatRasterizer rasterizer;
  const size_t budget = 6 * RasterBytes(64);
  TextureCache cache(rasterizer, budget, 40);
  cache.SetHelper(true);
  std::vector<SpritePtr> pictures;
  for (int i = 0; i < 24; ++i) pictures.push_back(ArtLibrary::FromSvg("picture" + std::to_string(i), kSvg));

  std::unordered_set<uint64_t> drawnNow;
  bool inFrame = false;
  int droppedInUse = 0;
  cache.SetEvictionListener([&](uint64_t id) {
    if (inFrame && drawnNow.contains(id)) ++droppedInUse;
  });
  std::mt19937 random(19);
  const int sizes[] = {24, 40, 64, 100, 136};
  size_t framesOverBudget = 0;
  for (int frame = 0; frame < 400; ++frame) {
    SCOPED_TRACE(frame);
    cache.BeginFrame();
    inFrame = true;
    drawnNow.clear();
    // Mostly a few pictures, sometimes a screenful worth more than the budget.
    const int drawn = frame % 37 == 5 ? 18 : 1 + static_cast<int>(random() % 6);
    std::unordered_map<const TextureCache::Entry*, uint64_t> held;
    size_t need = 0;
    for (int i = 0; i < drawn; ++i) {
      const Sprite& sprite = *pictures[random() % pictures.size()];
      const int side = sizes[random() % std::size(sizes)];
      const TextureCache::Entry* entry = cache.Get(sprite, side, side);
      ASSERT_NE(entry, nullptr);
      if (drawnNow.insert(entry->id).second) need += entry->image.pixels.size();
      held.emplace(entry, entry->id);
    }
    for (const auto& [entry, id] : held) ASSERT_EQ(entry->id, id) << "a raster drawn this frame was replaced";
    if (frame % 9 == 0) {
      DrawList hidden;
      for (int i = 0; i < 3; ++i)
        hidden.items.push_back(
            TestSupport::QuadItem(pictures[random() % pictures.size()].get(), {0, 0, 64, 64}));
      cache.Prepare(hidden, 1);
      cache.WaitForHelper();  // lands at the next frame's start
    }
    cache.EndFrame();
    inFrame = false;
    const size_t bytes = cache.stats().bytes;
    if (need > budget) ++framesOverBudget;
    EXPECT_LE(bytes, std::max(budget, need + cache.stats().preparedBytes));
  }
  EXPECT_EQ(droppedInUse, 0);
  EXPECT_GT(framesOverBudget, 5u) << "the sequence has frames that need more than the budget";
}

// A frame whose pictures come to more than the budget keeps them; the next frame that draws others
// does not keep them beside its own once it has ended.
TEST(TextureCacheBudget, ARendererEndsTheCachesFrameSoNoEarlierFramesNeedIsKept) {
  FlatRasterizer rasterizer;
  const size_t each = RasterBytes(200);
  TextureCache cache(rasterizer, 3 * each);
  FontRenderer fonts;
  SoftwareRenderer renderer(cache, fonts, 270, 480, 1);
  std::vector<SpritePtr> pictures;
  DrawList first, second;
  for (int i = 0; i < 8; ++i) {
    pictures.push_back(ArtLibrary::FromSvg("screen" + std::to_string(i), kSvg));
    // Drawn a quarter of its reference size on a quarter-size screen: 200 pixels a side.
    (i < 4 ? first : second).items.push_back(TestSupport::QuadItem(pictures.back().get(), {0, 0, 800, 800}));
  }
  renderer.Render(first);
  EXPECT_EQ(cache.stats().bytes, 4 * each) << "what the frame drew stays, over the budget";
  const uint64_t made = cache.stats().rasterisations;
  renderer.Render(first);
  EXPECT_EQ(cache.stats().rasterisations, made) << "a frame drawn again makes nothing again";
  renderer.Render(second);
  EXPECT_EQ(cache.stats().bytes, 4 * each) << "the first frame's pictures went once the second ended";
}

}  // namespace
