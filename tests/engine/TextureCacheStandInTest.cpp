#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/TextureCache.h"
#include "tests/support/DrawItems.h"

namespace {

using namespace Engine;
using Sizes = std::vector<std::pair<int, int>>;

// Fills every picture with one value; with `hold` set, the first picture asked on another thread
// than the test's waits until released, so the test knows what the helper is busy with.
class HoldingRasterizer : public SvgRasterizer {
 public:
  Image Rasterize(const std::string& svg, int width, int height) override {
    std::unique_lock guard(mutex);
    sizes.emplace_back(width, height);
    if (hold && std::this_thread::get_id() != test) {
      hold = false;
      held = true;
      changed.notify_all();
      changed.wait(guard, [&] { return released; });
    }
    Image image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), 200);
    return image;
  }
  void WaitUntilHeld() {
    std::unique_lock guard(mutex);
    changed.wait(guard, [&] { return held; });
  }
  void Release() {
    std::lock_guard guard(mutex);
    released = true;
    changed.notify_all();
  }
  Sizes Made() {
    std::lock_guard guard(mutex);
    return sizes;
  }

  bool hold = false;

 private:
  std::mutex mutex;
  std::condition_variable changed;
  std::thread::id test = std::this_thread::get_id();
  bool held = false, released = false;
  Sizes sizes;
};

const std::string kSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
    "<rect width=\"40\" height=\"64\" fill=\"#c04080\"/></svg>";

TEST(TextureCacheStandIns, AnotherSizeIsDrawnUntilTheHelperMadeTheAskedOne) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  SpritePtr sprite = ArtLibrary::FromSvg("square", kSquare);

  const TextureCache::Entry* first = cache.Get(*sprite, 100, 50);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rasterizer.Made(), (Sizes{{104, 56}})) << "a picture seen for the first time is made at once";

  EXPECT_EQ(cache.Get(*sprite, 200, 100), first);
  EXPECT_EQ(cache.stats().standIns, 1u);
  cache.WaitForHelper();
  EXPECT_EQ(cache.Get(*sprite, 200, 100), first) << "nothing lands during a frame";
  EXPECT_EQ(rasterizer.Made(), (Sizes{{104, 56}, {200, 104}})) << "asked once, however often drawn";

  cache.BeginFrame();
  const TextureCache::Entry* landed = cache.Get(*sprite, 200, 100);
  ASSERT_NE(landed, first);
  EXPECT_EQ(landed->width, 200);
  EXPECT_EQ(landed->height, 104);
  EXPECT_EQ(cache.Get(*sprite, 100, 50), first) << "the other size is still there";

  TextureCache direct(rasterizer);
  const TextureCache::Entry* expected = direct.Get(*sprite, 200, 100);
  EXPECT_EQ(landed->image.pixels, expected->image.pixels);
  EXPECT_EQ(landed->ink.rows.size(), expected->ink.rows.size());
  EXPECT_EQ(landed->ink.right, expected->ink.right);
}

TEST(TextureCacheStandIns, OnlyTheNewestSizeOfASpriteIsMadeWhileTheHelperIsBusy) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  SpritePtr sprite = ArtLibrary::FromSvg("square", kSquare), other = ArtLibrary::FromSvg("other", kSquare);
  cache.Get(*sprite, 100, 100);
  cache.Get(*other, 100, 100);
  rasterizer.hold = true;
  cache.Get(*sprite, 200, 200);
  rasterizer.WaitUntilHeld();
  // A zoom goes on while the helper is busy: sizes of the sprite it has not started replace each
  // other, and another sprite waits its turn.
  cache.Get(*sprite, 300, 300);
  cache.Get(*other, 300, 300);
  cache.Get(*sprite, 400, 400);
  cache.Get(*sprite, 200, 200);  // being made: not asked again
  rasterizer.Release();
  cache.WaitForHelper();
  EXPECT_EQ(rasterizer.Made(), (Sizes{{104, 104}, {104, 104}, {200, 200}, {304, 304}, {400, 400}}));
  cache.BeginFrame();
  EXPECT_EQ(cache.Get(*sprite, 400, 400)->width, 400);
  EXPECT_EQ(cache.Get(*other, 300, 300)->width, 304);
  EXPECT_EQ(cache.Get(*sprite, 200, 200)->width, 200);
}

TEST(TextureCacheStandIns, PrefetchLeavesSpritesWithAStandInToTheHelper) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  SpritePtr known = ArtLibrary::FromSvg("known", kSquare), fresh = ArtLibrary::FromSvg("fresh", kSquare);
  cache.Get(*known, 64, 64);
  DrawList list;
  list.items.push_back(TestSupport::QuadItem(known.get(), {0, 0, 300, 300}));
  list.items.push_back(TestSupport::QuadItem(fresh.get(), {0, 0, 300, 300}));
  cache.Prefetch(list, 1);
  EXPECT_EQ(cache.stats().rasterisations, 2u) << "only the picture without a stand-in is made in the frame";
  EXPECT_EQ(cache.Get(*known, 300, 300)->width, 64);
  cache.WaitForHelper();
  cache.BeginFrame();
  EXPECT_EQ(cache.Get(*known, 300, 300)->width, 304);
}

TEST(TextureCacheStandIns, PreparedPicturesAreMadeAfterWhatIsDrawnNow) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  SpritePtr a = ArtLibrary::FromSvg("a", kSquare), b = ArtLibrary::FromSvg("b", kSquare),
            closed = ArtLibrary::FromSvg("closed screen", kSquare);
  DrawList hidden;
  hidden.items.push_back(TestSupport::QuadItem(closed.get(), {0, 0, 500, 500}));
  cache.Prepare(hidden, 1);
  EXPECT_TRUE(rasterizer.Made().empty()) << "nothing to prepare with without a helper";

  cache.SetStandIns(true);
  cache.Get(*a, 64, 64);
  cache.Get(*b, 64, 64);
  rasterizer.hold = true;
  cache.Get(*a, 200, 200);
  rasterizer.WaitUntilHeld();
  cache.Prepare(hidden, 1);
  cache.Get(*b, 300, 300);
  rasterizer.Release();
  cache.WaitForHelper();
  EXPECT_EQ(rasterizer.Made(), (Sizes{{64, 64}, {64, 64}, {200, 200}, {304, 304}, {504, 504}}));
  for (int frame = 0; frame < 3; ++frame) cache.BeginFrame();
  const uint64_t made = cache.stats().rasterisations;
  EXPECT_EQ(cache.Get(*closed, 500, 500)->width, 504) << "found when the screen opens";
  EXPECT_EQ(cache.stats().rasterisations, made);
}

TEST(TextureCacheStandIns, WhatIsMadeAheadAndNotDrawnStaysWithinItsBudget) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetHelper(true);
  const int side = 2040;  // a 2048 bucket: three of them are more than the budget
  const size_t each = size_t{2050} * 2050 * 4;
  ASSERT_LT(2 * each, TextureCache::preparedBudget);
  ASSERT_GT(3 * each, TextureCache::preparedBudget);
  std::vector<SpritePtr> screens;
  DrawList hidden;
  for (int i = 0; i < 4; ++i) {
    screens.push_back(ArtLibrary::FromSvg("screen" + std::to_string(i), kSquare));
    hidden.items.push_back(TestSupport::QuadItem(screens.back().get(), {0, 0, side, side}));
  }
  auto prepareAll = [&] {
    cache.Prepare(hidden, 1);
    cache.WaitForHelper();
    cache.BeginFrame();
  };
  prepareAll();
  EXPECT_EQ(cache.EntryCount(), 2u);
  EXPECT_EQ(cache.stats().preparedBytes, 2 * each);
  prepareAll();
  EXPECT_EQ(cache.EntryCount(), 2u) << "asked again, still over the budget";

  const uint64_t made = cache.stats().rasterisations;
  EXPECT_EQ(cache.Get(*screens[0], side, side)->width, 2048) << "the screen opens";
  EXPECT_EQ(cache.stats().rasterisations, made);
  EXPECT_EQ(cache.stats().preparedBytes, each) << "a drawn picture is no longer only prepared";
  prepareAll();
  EXPECT_EQ(cache.EntryCount(), 3u);
  EXPECT_EQ(cache.stats().preparedBytes, 2 * each);

  // The level was left: what was made ahead for it goes, what was drawn stays.
  const std::vector<DrawItem> before = hidden.items;
  hidden.items.resize(1);
  prepareAll();
  EXPECT_EQ(cache.EntryCount(), 1u);
  EXPECT_EQ(cache.stats().preparedBytes, 0u);
  hidden.items = before;
  prepareAll();
  cache.Clear();
  EXPECT_EQ(cache.stats().preparedBytes, 0u);
}

TEST(TextureCacheStandIns, WhatWasAskedBeforeAClearNeverLands) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  SpritePtr sprite = ArtLibrary::FromSvg("square", kSquare);
  cache.Get(*sprite, 100, 100);
  rasterizer.hold = true;
  cache.Get(*sprite, 200, 200);
  rasterizer.WaitUntilHeld();
  cache.Clear();  // e.g. the art was edited and read again
  rasterizer.Release();
  cache.WaitForHelper();
  cache.BeginFrame();
  EXPECT_EQ(cache.EntryCount(), 0u);
  EXPECT_EQ(cache.stats().bytes, 0u);
}

TEST(TextureCacheStandIns, AFrameTakesInFinishedPicturesUpToItsPixelBudget) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  // Each about half the budget of a frame.
  const int side = 1024;
  std::vector<SpritePtr> sprites;
  for (int i = 0; i < 5; ++i) {
    sprites.push_back(ArtLibrary::FromSvg("s" + std::to_string(i), kSquare));
    cache.Get(*sprites.back(), 8, 8);
  }
  for (const auto& sprite : sprites) cache.Get(*sprite, side, side);
  cache.WaitForHelper();
  const size_t before = cache.EntryCount();
  cache.BeginFrame();
  EXPECT_EQ(cache.EntryCount(), before + 2);
  cache.BeginFrame();
  EXPECT_EQ(cache.EntryCount(), before + 4);
  cache.BeginFrame();
  EXPECT_EQ(cache.EntryCount(), before + 5);
}

// The helper draws with the real rasterizer on its own thread: what lands is what the frame would
// have made itself.
TEST(TextureCacheStandIns, LandedRastersAreTheOnesGetMakes) {
  ArtLibrary art;
  CairoSvgRasterizer rasterizer;
  TextureCache cache(rasterizer), direct(rasterizer);
  cache.SetStandIns(true);
  for (const char* name : {"character/dirt", "ui/btn_replay", "tools/sponge"}) {
    SCOPED_TRACE(name);
    SpritePtr sprite = art.Get(name);
    cache.Get(*sprite, 60, 60);
    cache.Get(*sprite, 250, 240);
    cache.WaitForHelper();
    cache.BeginFrame();
    EXPECT_EQ(cache.Get(*sprite, 250, 240)->image.pixels, direct.Get(*sprite, 250, 240)->image.pixels);
  }
}

// A level's first frame: what would be made on the spot is left to the helper when it is more
// than the budget, and lands whole at once, however many pixels, since nothing draws meanwhile.
TEST(TextureCacheStandIns, AFrameOfManyNewPicturesIsMadeOffTheFrame) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  SpritePtr known = ArtLibrary::FromSvg("known", kSquare);
  std::vector<SpritePtr> layers;
  DrawList level;
  level.items.push_back(TestSupport::QuadItem(known.get(), {0, 0, 400, 400}));
  for (int i = 0; i < 3; ++i) {
    layers.push_back(ArtLibrary::FromSvg("layer" + std::to_string(i), kSquare));
    level.items.push_back(TestSupport::QuadItem(layers.back().get(), {0, 0, 1000, 1000}));
    level.items.push_back(TestSupport::QuadItem(layers.back().get(), {0, 0, 1000, 1000}));  // twice
  }
  const size_t newPixels = 3 * size_t{1008} * 1008;
  ASSERT_GT(newPixels, TextureCache::landedPixelsPerFrame);
  EXPECT_FALSE(cache.MakeOffFrame(level, 1, 0)) << "without a helper every frame is drawn";

  cache.SetStandIns(true);
  cache.Get(*known, 64, 64);  // has a stand-in: never waited for
  EXPECT_FALSE(cache.MakeOffFrame(level, 1, newPixels)) << "within the budget: made on the frame";
  EXPECT_EQ(rasterizer.Made(), (Sizes{{64, 64}}));
  rasterizer.hold = true;
  EXPECT_TRUE(cache.MakeOffFrame(level, 1, newPixels - 1));
  rasterizer.WaitUntilHeld();
  EXPECT_TRUE(cache.MakeOffFrame(level, 1, newPixels - 1)) << "still being made";
  rasterizer.Release();
  cache.WaitForHelper();
  EXPECT_EQ(rasterizer.Made(), (Sizes{{64, 64}, {1008, 1008}, {1008, 1008}, {1008, 1008}})) << "each once";

  EXPECT_FALSE(cache.MakeOffFrame(level, 1, newPixels - 1)) << "all landed, the known one by a stand-in";
  cache.BeginFrame();
  cache.Prefetch(level, 1);
  for (const SpritePtr& layer : layers) EXPECT_EQ(cache.Get(*layer, 1000, 1000)->width, 1008);
  EXPECT_EQ(rasterizer.Made().size(), 4u) << "the frame drawn after made nothing";
}

// A picture asked ahead for a closed screen and then needed by a frame that waits for it lands as
// drawn: the next preparation, which no longer hides it, does not throw it away.
TEST(TextureCacheStandIns, APreparedPictureAFrameWaitsForIsKept) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  SpritePtr screen = ArtLibrary::FromSvg("screen", kSquare), next = ArtLibrary::FromSvg("next", kSquare);
  DrawList hidden, shown;
  hidden.items.push_back(TestSupport::QuadItem(screen.get(), {0, 0, 600, 600}));
  hidden.items.push_back(TestSupport::QuadItem(next.get(), {0, 0, 600, 600}));
  shown.items = hidden.items;
  rasterizer.hold = true;
  cache.Prepare(hidden, 1);
  rasterizer.WaitUntilHeld();  // making the screen; the next one waits its turn
  EXPECT_TRUE(cache.MakeOffFrame(shown, 1, 0)) << "both opened before they were made";
  rasterizer.Release();
  cache.WaitForHelper();
  EXPECT_FALSE(cache.MakeOffFrame(shown, 1, 0));
  EXPECT_EQ(cache.stats().preparedBytes, 0u) << "both landed as drawn";
  cache.Prepare(DrawList{}, 1);
  EXPECT_EQ(cache.EntryCount(), 2u);
  EXPECT_EQ(rasterizer.Made().size(), 2u);
}

// A frame waits for a picture that grows while it is made (a zoom into a level shown for the
// first time): each newer size keeps the place the first had in the queue, so the wait ends.
TEST(TextureCacheStandIns, AnAwaitedSpriteThatGrowsKeepsItsTurn) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  SpritePtr busy = ArtLibrary::FromSvg("busy", kSquare), grower = ArtLibrary::FromSvg("grower", kSquare),
            other = ArtLibrary::FromSvg("other", kSquare);
  auto frame = [](std::vector<std::pair<const Sprite*, float>> quads) {
    DrawList list;
    for (auto [sprite, side] : quads) list.items.push_back(TestSupport::QuadItem(sprite, {0, 0, side, side}));
    return list;
  };
  rasterizer.hold = true;
  EXPECT_TRUE(cache.MakeOffFrame(frame({{busy.get(), 500}}), 1, 0));
  rasterizer.WaitUntilHeld();
  for (float side : {300.0f, 400.0f, 440.0f})
    EXPECT_TRUE(cache.MakeOffFrame(frame({{grower.get(), side}, {other.get(), 300}}), 1, 0));
  rasterizer.Release();
  cache.WaitForHelper();
  EXPECT_EQ(rasterizer.Made(), (Sizes{{504, 504}, {440, 440}, {304, 304}}));
}

}  // namespace

// A praise caught small in its pop-in, or a zoomed picture asked at its resting size: what the
// cache holds at least as big serves as the picture made ahead, nothing is made again smaller,
// and the size it comes to rest at is the one kept, not one it passed through.
TEST(TextureCacheStandIns, APictureHeldBiggerIsNotMadeAheadSmaller) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer, TextureCache::defaultBudget, 3);
  cache.SetStandIns(true);
  SpritePtr word = ArtLibrary::FromSvg("word", kSquare);
  DrawList hidden;
  hidden.items.push_back(TestSupport::QuadItem(word.get(), {0, 0, 400, 200}));
  auto prepare = [&] {
    cache.Prepare(hidden, 1);
    cache.WaitForHelper();
    cache.BeginFrame();
  };
  prepare();
  cache.Get(*word, 160, 80);  // drawn growing from the size made ahead, while this one is made
  cache.WaitForHelper();
  cache.BeginFrame();
  hidden.items[0] = TestSupport::QuadItem(word.get(), {0, 0, 80, 40});  // caught small
  for (int frame = 0; frame < 5; ++frame) prepare();
  EXPECT_EQ(rasterizer.Made(), (Sizes{{400, 200}, {160, 80}}));
  EXPECT_EQ(cache.EntryCount(), 1u) << "the size passed through went as idle";
  EXPECT_EQ(cache.Get(*word, 400, 200)->width, 400);
  EXPECT_EQ(rasterizer.Made().size(), 2u) << "at rest it only draws";
}

// A picture drawn once and hidden since (a praise's word shown before) outlives the idle rule
// while the hidden pictures still have it, and goes with the rest once they do not.
TEST(TextureCacheStandIns, ADrawnPictureStillHiddenOutlivesTheIdleRule) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer, TextureCache::defaultBudget, 3);
  cache.SetStandIns(true);
  SpritePtr word = ArtLibrary::FromSvg("word", kSquare), gone = ArtLibrary::FromSvg("gone", kSquare);
  cache.Get(*word, 100, 100);
  cache.Get(*gone, 100, 100);
  DrawList hidden;
  hidden.items.push_back(TestSupport::QuadItem(word.get(), {0, 0, 100, 100}));
  cache.Prepare(hidden, 1);
  for (int frame = 0; frame < 5; ++frame) cache.BeginFrame();
  EXPECT_EQ(cache.EntryCount(), 1u) << "only the picture no longer hidden anywhere went";
  EXPECT_EQ(cache.stats().preparedBytes, size_t{106} * 106 * 4) << "made ahead again";
  const uint64_t made = cache.stats().rasterisations;
  EXPECT_EQ(cache.Get(*word, 100, 100)->width, 104);
  EXPECT_EQ(cache.stats().rasterisations, made) << "shown again, it only draws";

  for (int frame = 0; frame < 5; ++frame) cache.BeginFrame();
  cache.Prepare(DrawList{}, 1);
  EXPECT_EQ(cache.EntryCount(), 0u);
}

// The budget for what is made ahead goes first to what no frame could draw from another size (a
// word never shown), then to new sizes of pictures held at another (a zoomed level's hidden
// layers), each of which keeps the size it has when its new one does not fit.
TEST(TextureCacheStandIns, MadeAheadFirstWhatHasNoOtherSize) {
  HoldingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  cache.SetStandIns(true);
  const size_t big = size_t{2050} * 2050 * 4, small = size_t{1026} * 1026 * 4;
  ASSERT_LT(3 * big, TextureCache::preparedBudget + big);  // two fit, not three
  ASSERT_GT(3 * big, TextureCache::preparedBudget);
  ASSERT_LE(2 * big + small, TextureCache::preparedBudget);
  SpritePtr a = ArtLibrary::FromSvg("layer a", kSquare), b = ArtLibrary::FromSvg("layer b", kSquare),
            word = ArtLibrary::FromSvg("word", kSquare);
  DrawList hidden;
  auto prepare = [&] {
    cache.Prepare(hidden, 1);
    cache.WaitForHelper();
    for (int frame = 0; frame < 3; ++frame) cache.BeginFrame();  // a big picture lands a frame
  };
  hidden.items = {TestSupport::QuadItem(a.get(), {0, 0, 1020, 1020}),
                  TestSupport::QuadItem(b.get(), {0, 0, 1020, 1020})};
  prepare();
  // Zoomed in: both layers asked twice as big, ahead of a word held at no size.
  hidden.items = {TestSupport::QuadItem(a.get(), {0, 0, 2040, 2040}),
                  TestSupport::QuadItem(b.get(), {0, 0, 2040, 2040}),
                  TestSupport::QuadItem(word.get(), {0, 0, 2040, 2040})};
  prepare();
  EXPECT_EQ(rasterizer.Made(), (Sizes{{1024, 1024}, {1024, 1024}, {2048, 2048}, {2048, 2048}}));
  const uint64_t made = cache.stats().rasterisations;
  EXPECT_EQ(cache.Get(*word, 2040, 2040)->width, 2048) << "the word was made";
  EXPECT_EQ(cache.Get(*a, 2040, 2040)->width, 2048) << "and the first layer's new size";
  EXPECT_EQ(cache.Get(*b, 2040, 2040)->width, 1024) << "the second draws the size it kept";
  EXPECT_EQ(cache.stats().rasterisations, made);
}
