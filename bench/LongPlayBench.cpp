// Memory over a long play: the bot plays twelve levels of different types in one simulator
// process, then the same twelve again (as the level list replays them), while the screen is drawn
// offscreen as the window draws it (at a lower rate). After each win it samples the heap, the resident set
// and the bytes of every texture cache, and reports how much they grew per level once the first few levels
// have warmed what every level shares (sounds, fonts, the lobby's and the screens' art).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
#include "engine/platform/PageReturner.h"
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

// After the pages the level's rasters freed went back (that happens beside the game, not in it).
Sample Take() {
  Engine::PageReturner::Shared().WaitIdle();
  return {ProcessMemory::Now(), Engine::TextureCache::BytesInAll()};
}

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

bool Playing() {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  return game &&
         game->GameStateController().GetCurrentState() == static_cast<int>(Tessel::GameState::IN_GAME);
}

// Loads the level scene at buildIndex from wherever the game is, as the level list does, and
// waits until it is being played: the won level's end lasts until the new one has registered,
// and a bot going on from there would leave by the win screen to the next level instead.
bool ChooseLevel(LevelRun& run, int buildIndex) {
  const Tessel::LevelManager* before = Tessel::LevelManager::Instance();
  Tessel::GameManager::Instance()->LoadChooseLevel(buildIndex - 1);
  return run.RunUntil(15, [&] {
    const Tessel::LevelManager* now = Tessel::LevelManager::Instance();
    return now && now != before && LevelRun::Controller() && Playing();
  });
}

// Growth per level played, from each level of the first round against the same level won again
// a round later (the same moment of the same level, so what differs is what the twelve levels
// between left behind). Levels differ by megabytes in what they hold at their win; a trend fitted
// across different levels is that difference, not growth. The first few pairs are left out: their
// first sample comes before the shared art and sounds are all in.
struct Growth {
  double perLevelKb = 0;
  double spreadKb = 0;  // the standard error of that mean, over the pairs
};
Growth PerLevel(const std::vector<Sample>& samples, size_t ProcessMemory::*field) {
  std::vector<double> perLevel;
  for (size_t i = kWarmLevels - 1; i + kLevelTypes < samples.size(); ++i)
    perLevel.push_back((static_cast<double>(samples[i + kLevelTypes].memory.*field) -
                        static_cast<double>(samples[i].memory.*field)) /
                       1024.0 / kLevelTypes);
  Growth growth;
  if (perLevel.empty()) return growth;
  const double n = static_cast<double>(perLevel.size());
  for (const double kb : perLevel) growth.perLevelKb += kb / n;
  double squares = 0;
  for (const double kb : perLevel) squares += (kb - growth.perLevelKb) * (kb - growth.perLevelKb);
  growth.spreadKb = n > 1 ? std::sqrt(squares / (n - 1) / n) : 0;
  return growth;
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
    std::vector<int> played;  // build index of each level of the first round
    std::ostringstream lines;
    std::string why;
    for (int i = 0; i < 2 * kLevelTypes; ++i) {
      const bool again = i >= kLevelTypes;
      const bool ok = (!again || ChooseLevel(run, played[i - kLevelTypes])) &&
                      Host::Autoplay::runner()(run.host(), 1, "take", lines, why);
      if (!ok) {
        state.SkipWithError(("the bot stopped: " + why).c_str());
        return;
      }
      const int won = Tessel::GameManager::Instance()->numLevelNow;
      if (!again) {
        played.push_back(won);
      } else if (won != played[i - kLevelTypes]) {
        state.SkipWithError(("level " + std::to_string(won) + " was won instead of level " +
                             std::to_string(played[i - kLevelTypes]) + " again")
                                .c_str());
        return;
      }
      samples.push_back(Take());
      if (std::getenv("MAKEOVER_BENCH_SAMPLES"))
        std::fprintf(stderr, "level %2d  heap %7.1f MB  rss %7.1f MB  textures %6.1f MB\n", won,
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
  const Growth heap = PerLevel(samples, &ProcessMemory::heapBytes);
  const Growth resident = PerLevel(samples, &ProcessMemory::residentBytes);
  state.counters["heap_kb_per_level"] = heap.perLevelKb;
  state.counters["heap_kb_per_level_spread"] = heap.spreadKb;
  state.counters["rss_kb_per_level"] = resident.perLevelKb;
  state.counters["rss_kb_per_level_spread"] = resident.spreadKb;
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
