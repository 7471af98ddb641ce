// The software renderer on a level-sized frame: the salon background, a full character stack,
// three scratch-masked problem layers being scrubbed, tools, foam, confetti and about twenty UI
// items, at the 1080 x 1920 reference size. Every frame moves on as it does while a player
// drags: the masks get a stamp, the sponge under the finger and its trail move, the shower head
// sways and the confetti turn. Rasters are made in the first frame and reused.
// Set MAKEOVER_BENCH_FRAME=path.png to keep the drawn frame for a look.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/TextureCache.h"
#include "tests/support/DrawItems.h"

using namespace Engine;

namespace {

uint64_t NextMaskVersion() {
  static uint64_t counter = 0;
  return ++counter;
}

// A scratch mask being scrubbed: one brush stamp per frame, walking across it.
class ScrubbedMask : public CoverageMask {
 public:
  explicit ScrubbedMask(int size) : size(size), texels(static_cast<size_t>(size) * size, 255) {}
  int width() const override { return size; }
  int height() const override { return size; }
  const uint8_t* data() const override { return texels.data(); }
  uint64_t version() const override { return currentVersion; }
  MaskRect ChangedSince(uint64_t since) const override {
    return since == previousVersion ? lastStamp : MaskRect{0, 0, size, size};
  }
  void Stamp(int frame) {
    const int radius = 10;
    int cx = 20 + (frame * 7) % (size - 40), cy = 20 + (frame * 3) % (size - 40);
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
          texels[static_cast<size_t>(y) * size + x] = 0;
    lastStamp = {cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1};
    previousVersion = currentVersion;
    currentVersion = NextMaskVersion();
  }

 private:
  int size;
  std::vector<uint8_t> texels;
  uint64_t currentVersion = NextMaskVersion();
  uint64_t previousVersion = 0;
  MaskRect lastStamp;
};

DrawItem Place(const SpritePtr& sprite, Rect r, float degrees = 0, Color tint = Color::White()) {
  return TestSupport::QuadItem(sprite.get(), r, tint, degrees);
}

DrawItem Label(std::string text, Rect rect, float size, Color color, bool bold = true) {
  return TestSupport::TextItem(
      {.text = std::move(text), .rect = rect, .fontSize = size, .color = color, .bold = bold});
}

class LevelFrame {
 public:
  LevelFrame() {
    ArtLibrary::Parameters look{{"skin", "#f2c9a0"},        {"skinShade", "#d9a27c"}, {"hair", "#6b3e26"},
                                {"hairShade", "#4a2a19"},   {"eyes", "#3f7fbf"},      {"outfit", "#e0507a"},
                                {"outfitShade", "#b83a5f"}, {"lip", "#d23a5a"},       {"blush", "#ff8a8a"},
                                {"shadow", "#9a6acb"},      {"lash", "#2a1a14"}};
    auto art = [&](const char* name) {
      sprites.push_back(library.Get(name, look));
      return sprites.back();
    };
    const Rect character{40, 380, 1000, 1000};
    Add(Place(art("ui/bg_salon"), {0, 0, 1080, 1920}));
    for (const char* layer :
         {"character/hair_back_long", "character/body", "character/face_oval", "character/blush"})
      Add(Place(art(layer), character));
    for (const char* layer : {"character/pimples", "character/stubble_oval", "character/dirt"}) {
      masks.push_back(std::make_unique<ScrubbedMask>(256));
      Add(Place(art(layer), character));
      list.items.back().quad.mask = masks.back().get();
    }
    for (const char* layer : {"character/eyeshadow", "character/eyes", "character/lashes",
                              "character/eyebrows", "character/lipstick", "character/hair_front_long"})
      Add(Place(art(layer), character));
    SpritePtr foam = art("character/foam_blob");
    for (int i = 0; i < 6; ++i)
      Add(Place(foam, {260.0f + i * 90, 420.0f + (i % 2) * 60, 200, 160}, i * 20.0f));
    Add(Place(art("tools/shampoo_bottle"), {760, 1180, 300, 300}, -20));
    sponge = Add(Place(art("tools/sponge"), {600, 900, 260, 260}, 15));
    shower = Add(Place(art("tools/shower_head"), {60, 1200, 320, 320}));
    const char* confetti[] = {"ui/confetti_1", "ui/confetti_2", "ui/confetti_3", "ui/confetti_4"};
    for (int i = 0; i < 4; ++i) {
      confettiAt.push_back(Add(Place(art(confetti[i]), ConfettiRect(i), i * 33.0f)));
    }

    // The UI: top bar, progress, hint bubble, buttons, labels.
    Add(Place(art("ui/panel"), {0, 0, 1080, 180}, 0, Color(1, 1, 1, 0.9f)));
    Add(Place(art("ui/btn_home"), {30, 40, 110, 110}));
    Add(Place(art("ui/btn_settings"), {940, 40, 110, 110}));
    Add(Place(art("ui/counter_pill"), {700, 55, 220, 80}));
    Add(Place(art("ui/icon_coin"), {705, 60, 70, 70}));
    Add(Label("1250", {770, 55, 140, 80}, 44, Color::White()));
    Add(Label("Level 7", {300, 40, 480, 60}, 48, Color::FromHex(0x4a2a60)));
    Add(Place(art("ui/progress_frame"), {240, 110, 600, 40}));
    DrawItem fill = Place(art("ui/progress_fill"), {240, 110, 600, 40});
    fill.quad.fillKind = 1;
    fill.quad.fillAmount = 0.6f;
    Add(fill);
    Add(Place(art("ui/speech_bubble"), {120, 1480, 840, 200}));
    Add(Label("Scrub away the dirt with the sponge, then rinse it all off!", {170, 1500, 740, 160}, 40,
              Color::FromHex(0x3a2a4a), false));
    Add(Place(art("ui/btn_pill"), {90, 1740, 400, 130}));
    Add(Label("Skip", {90, 1740, 400, 130}, 52, Color::White()));
    Add(Place(art("ui/btn_pill"), {590, 1740, 400, 130}));
    Add(Place(art("ui/badge_video"), {600, 1700, 70, 70}));
    Add(Label("Take", {590, 1740, 400, 130}, 52, Color::White()));
    DrawItem ring = Place(art("ui/loading_ring"), {960, 1560, 90, 90});
    ring.quad.fillKind = 3;
    ring.quad.fillAmount = 0.7f;
    Add(ring);
    DrawItem trail;
    trail.kind = DrawItem::Kind::Line;
    trail.line = {{{620, 1030}, {660, 990}, {720, 1000}, {760, 950}, {800, 960}}, 14, Color(1, 1, 1, 0.7f)};
    trailAt = Add(trail);
  }

  size_t Add(DrawItem item) {
    list.items.push_back(std::move(item));
    return list.items.size() - 1;
  }
  // One frame of a drag: what a player's finger and the level's effects change.
  void Step(int frame) {
    for (auto& mask : masks) mask->Stamp(frame);
    const float t = frame * 0.05f;
    const Vector2 finger{600 + 140 * std::sin(t), 900 + 90 * std::sin(2 * t)};
    Move(sponge, {finger.x, finger.y, 260, 260}, 15 + 10 * std::sin(3 * t));
    Move(shower, {60, 1200, 320, 320}, 8 * std::sin(t));
    for (size_t i = 0; i < confettiAt.size(); ++i)
      Move(confettiAt[i], ConfettiRect(i), i * 33.0f + frame * 6.0f);
    std::vector<Vector2>& points = list.items[trailAt].line.points;
    points.erase(points.begin());
    points.push_back({finger.x + 130, finger.y + 130});
  }
  void Move(size_t at, Rect r, float degrees) {
    DrawQuad& quad = list.items[at].quad;
    quad = TestSupport::QuadItem(quad.sprite, r, quad.tint, degrees).quad;
  }
  static Rect ConfettiRect(size_t i) { return {100.0f + i * 230, 200.0f + i * 40, 60, 60}; }

  ArtLibrary library;
  std::vector<SpritePtr> sprites;
  std::vector<std::unique_ptr<ScrubbedMask>> masks;
  size_t sponge = 0, shower = 0, trailAt = 0;
  std::vector<size_t> confettiAt;
  DrawList list;
};

void RenderFrames(benchmark::State& state, bool reuse) {
  LevelFrame scene;
  CairoSvgRasterizer rasterizer;
  TextureCache cache(rasterizer);
  FontRenderer fonts;
  SoftwareRenderer renderer(cache, fonts, Screen::width, Screen::height, static_cast<int>(state.range(0)));
  renderer.SetReuse(reuse);
  // Rasterises everything the drag shows once (the turning confetti take a few sizes).
  int frame = 0;
  for (; frame < 60; ++frame) {
    scene.Step(frame);
    renderer.Render(scene.list);
  }
  const uint64_t rasterised = cache.stats().rasterisations;
  double bandsKept = 0, itemsCopied = 0, pixelsPainted = 0;
  for (auto _ : state) {
    scene.Step(++frame);
    renderer.Render(scene.list);
    benchmark::DoNotOptimize(renderer.Frame().pixels.data());
    bandsKept += renderer.LastReuse().bandsKept;
    itemsCopied += renderer.LastReuse().itemsCopied;
    pixelsPainted += static_cast<double>(renderer.LastReuse().pixelsPainted);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["items"] = static_cast<double>(scene.list.items.size());
  state.counters["bands"] = renderer.LastReuse().bands;
  state.counters["bands_kept"] = bandsKept / frames;
  state.counters["items_copied"] = itemsCopied / frames;
  state.counters["pixels_painted"] = pixelsPainted / frames;
  state.counters["rasterisations"] = static_cast<double>(cache.stats().rasterisations - rasterised);
  // The last frame as a renderer that reuses nothing draws it: any difference is a fault.
  SoftwareRenderer fresh(cache, fonts, Screen::width, Screen::height, 1);
  fresh.Render(scene.list);
  int difference = 0;
  for (size_t i = 0; i < fresh.Frame().pixels.size(); ++i)
    difference = std::max(difference, std::abs(fresh.Frame().pixels[i] - renderer.Frame().pixels[i]));
  state.counters["fresh_difference"] = difference;
  if (const char* keep = std::getenv("MAKEOVER_BENCH_FRAME")) renderer.SaveFrame(keep);
}

// A frame of a level being played: what the last frame drew and this one repeats is reused.
void RenderLevelFrame(benchmark::State& state) { RenderFrames(state, true); }
// 0: the default band threads; 1: one thread.
BENCHMARK(RenderLevelFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frames each painted from nothing, as a frame with nothing to reuse is.
void RenderLevelFrameUnreused(benchmark::State& state) { RenderFrames(state, false); }
BENCHMARK(RenderLevelFrameUnreused)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A new renderer's first frame on one thread with every picture already made, as a screenshot
// draws while the window's renderer goes on holding what it drew: nothing to reuse and no big
// picture kept yet.
void RenderFirstFrameOfRenderer(benchmark::State& state) {
  LevelFrame scene;
  scene.Step(0);
  CairoSvgRasterizer rasterizer;
  TextureCache cache(rasterizer);
  FontRenderer fonts;
  SoftwareRenderer window(cache, fonts, Screen::width, Screen::height, 1);
  window.Render(scene.list);
  for (auto _ : state) {
    SoftwareRenderer renderer(cache, fonts, Screen::width, Screen::height, 1);
    renderer.Render(scene.list);
    benchmark::DoNotOptimize(renderer.Frame().pixels.data());
  }
}
BENCHMARK(RenderFirstFrameOfRenderer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The first frame of a level: every picture rasterised from its SVG.
void RenderFirstLevelFrame(benchmark::State& state) {
  LevelFrame scene;
  CairoSvgRasterizer rasterizer;
  FontRenderer fonts;
  for (auto _ : state) {
    TextureCache cache(rasterizer);
    SoftwareRenderer renderer(cache, fonts);
    renderer.Render(scene.list);
    benchmark::DoNotOptimize(renderer.Frame().pixels.data());
  }
}
BENCHMARK(RenderFirstLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
