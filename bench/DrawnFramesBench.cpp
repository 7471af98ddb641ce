// Frame times a player sees: the window host (SDL's dummy video driver unless a display is
// asked for) boots a fresh install and the bot plays the first level to its win screen, each
// frame stepped and drawn as the window does. Reports the longest frames after the first and
// the screens on show when they happened, so a hitch can be traced to the loading screen, the
// camera tap or the win screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/Autoplay.h"
#include "bench/LevelRun.h"
#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "game/core/TypeName.h"
#include "game/ui/UICanvas.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TimedFrame {
  int index = 0;
  double ms = 0;
  std::string where;
};

// The screens on show, as the simulator's state report names them.
std::string ShownScreens(Engine::World& world) {
  std::string out;
  for (auto* screen : world.FindObjectsOfType<Tessel::UI::UICanvas>())
    if (screen->IsShow()) out += (out.empty() ? "" : "+") + Tessel::TypeName::ShortName(typeid(*screen));
  return out.empty() ? "-" : out;
}

void BM_DrawnFramesOfFirstLevel(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<TimedFrame> frames;
  Engine::TextureCache::Stats rasters;
  for (auto _ : state) {
    Bench::LevelRun run("drawn", false);
    auto window = Engine::SdlWindow::Open();
    if (!run.ok || !window) {
      state.SkipWithError("the game or its window did not start");
      return;
    }
    Engine::CairoSvgRasterizer rasterizer;
    Engine::TextureCache textures(rasterizer);
    Engine::FontRenderer fonts;
    auto renderer = Engine::SdlRenderer::Create(*window, textures, fonts, false);
    Engine::DrawList list;
    frames.clear();
    Clock::time_point mark = Clock::now();
    run.host().afterStep = [&] {
      window->PumpEvents(run.host().world().input);
      run.host().CollectFrame(list);
      renderer->Render(list);
      const Clock::time_point now = Clock::now();
      frames.push_back({static_cast<int>(frames.size()),
                        std::chrono::duration<double, std::milli>(now - mark).count(),
                        ShownScreens(run.host().world())});
      mark = now;
    };
    std::ostringstream wins;
    std::string why;
    if (!Host::Autoplay::runner()(run.host(), 1, "take", wins, why)) {
      state.SkipWithError(("the bot did not win the level: " + why).c_str());
      return;
    }
    run.host().afterStep = nullptr;
    rasters = textures.stats();
  }
  if (frames.size() < 2) return;
  std::vector<TimedFrame> later(frames.begin() + 1, frames.end());
  std::sort(later.begin(), later.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
  const auto over = std::count_if(later.begin(), later.end(), [](const auto& f) { return f.ms > 33.0; });
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["first_ms"] = frames.front().ms;
  state.counters["longest_later_ms"] = later.front().ms;
  state.counters["later_over_33ms"] = static_cast<double>(over);
  state.counters["rasterisations"] = static_cast<double>(rasters.rasterisations);
  state.counters["evictions"] = static_cast<double>(rasters.evictions);
  std::cerr << "longest frames after the first (frame, ms, screens on show):\n";
  for (size_t i = 0; i < std::min<size_t>(12, later.size()); ++i)
    std::cerr << "  " << later[i].index << "  " << later[i].ms << "  " << later[i].where << "\n";
}
BENCHMARK(BM_DrawnFramesOfFirstLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
