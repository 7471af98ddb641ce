// Memory over a long play: the bot plays twelve levels of different types in one simulator
// process, then the same twelve again (as the level list replays them), while the screen is drawn
// offscreen as the window draws it (at a lower rate). After each win it samples the heap, the resident set
// and the bytes of every texture cache, and reports how much they grew per level once the first few levels
// have warmed what every level shares (sounds, fonts, the lobby's and the screens' art).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/Autoplay.h"
#include "bench/LevelRun.h"
#include "bench/ProcessMemory.h"
#include "content/Assets.h"
#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/render/CachedSvgRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace {

using Bench::LevelRun;
using Bench::ProcessMemory;

constexpr int kLevelTypes = 12;
constexpr int kWarmLevels = 4;  // samples before this one still include what all levels share

struct Sample {
  ProcessMemory memory;
  size_t textureBytes = 0;
};

Sample Take() { return {ProcessMemory::Now(), Engine::TextureCache::BytesInAll()}; }

// The window's drawing, at a lower rate (a full software frame costs milliseconds): its cache
// forgets after as many drawn frames as the window's forgets in the same game time.
struct Screen {
  explicit Screen(int drawEvery)
      : textures(cached, Engine::TextureCache::defaultBudget,
                 Engine::TextureCache::defaultIdleFrames / static_cast<uint64_t>(drawEvery)) {}
  void Draw(Host::GameHost& host) {
    host.CollectFrame(list);
    renderer.Render(list);
  }
  Engine::CairoSvgRasterizer rasterizer;
  Engine::CachedSvgRasterizer cached{rasterizer};
  Engine::TextureCache textures;
  Engine::FontRenderer fonts;
  Engine::SoftwareRenderer renderer{textures, fonts};
  Engine::DrawList list;
};

// Loads the level scene at buildIndex from wherever the game is, as the level list does, and
// waits until it has replaced the one before.
bool ChooseLevel(LevelRun& run, int buildIndex) {
  const Tessel::LevelManager* before = Tessel::LevelManager::Instance();
  Tessel::GameManager::Instance()->LoadChooseLevel(buildIndex - 1);
  return run.RunUntil(15, [&] {
    const Tessel::LevelManager* now = Tessel::LevelManager::Instance();
    return now && now != before && LevelRun::Controller();
  });
}

// The least-squares slope over the levels after the first few: a level loaded while sampling
// makes single samples jump by megabytes either way, a leak shows in the trend.
double PerLevelKb(const std::vector<Sample>& samples, size_t ProcessMemory::*field) {
  double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
  for (size_t i = kWarmLevels - 1; i < samples.size(); ++i) {
    const double x = static_cast<double>(i), y = static_cast<double>(samples[i].memory.*field) / 1024.0;
    n += 1;
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
  }
  return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
}

void BM_MemoryOverLongPlay(benchmark::State& state) {
  const int drawEvery = static_cast<int>(state.range(0));
  std::vector<Sample> samples;
  for (auto _ : state) {
    LevelRun run("longplay");
    if (!run.ok) {
      state.SkipWithError("the game did not reach the first level");
      return;
    }
    // Every sound made first, so the helpers warming them do not count as growth.
    const auto& sounds = Content::Assets::Sounds();
    for (const std::string& name : sounds.Names()) sounds.Find(name)->Samples();
    std::unique_ptr<Screen> screen = drawEvery > 0 ? std::make_unique<Screen>(drawEvery) : nullptr;
    int frame = 0;
    if (screen)
      run.host().afterStep = [&] {
        if (++frame % drawEvery == 0) screen->Draw(run.host());
      };
    std::vector<int> played;
    std::ostringstream lines;
    std::string why;
    for (int i = 0; i < 2 * kLevelTypes; ++i) {
      if (i < kLevelTypes) played.push_back(Tessel::GameManager::Instance()->numLevelNow);
      const bool ok = (i < kLevelTypes || ChooseLevel(run, played[i - kLevelTypes])) &&
                      Host::Autoplay::runner()(run.host(), 1, "take", lines, why);
      if (!ok) {
        state.SkipWithError(("the bot stopped: " + why).c_str());
        return;
      }
      samples.push_back(Take());
      if (std::getenv("MAKEOVER_BENCH_SAMPLES"))
        std::fprintf(stderr, "level %2d  heap %7.1f MB  rss %7.1f MB  textures %6.1f MB\n", i + 1,
                     samples.back().memory.heapBytes / 1048576.0,
                     samples.back().memory.residentBytes / 1048576.0,
                     samples.back().textureBytes / 1048576.0);
    }
    run.host().afterStep = nullptr;
  }
  const auto peakTextures =
      std::max_element(samples.begin(), samples.end(),
                       [](const auto& a, const auto& b) { return a.textureBytes < b.textureBytes; });
  state.counters["levels"] = static_cast<double>(samples.size());
  state.counters["heap_kb_per_level"] = PerLevelKb(samples, &ProcessMemory::heapBytes);
  state.counters["rss_kb_per_level"] = PerLevelKb(samples, &ProcessMemory::residentBytes);
  state.counters["heap_mb"] = static_cast<double>(samples.back().memory.heapBytes) / (1 << 20);
  state.counters["rss_mb"] = static_cast<double>(samples.back().memory.residentBytes) / (1 << 20);
  state.counters["textures_mb"] = static_cast<double>(samples.back().textureBytes) / (1 << 20);
  state.counters["textures_peak_mb"] = static_cast<double>(peakTextures->textureBytes) / (1 << 20);
}
// 0: the simulator as it runs (only the photos are drawn); 20: the screen too, at 3 Hz.
BENCHMARK(BM_MemoryOverLongPlay)
    ->ArgName("draw_every")
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
