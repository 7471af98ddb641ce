// Frame times a player sees: the window host (SDL's dummy video driver unless a display is
// asked for) boots a fresh install and the bot plays the first level (or the first three, each
// of another type) to its win screen, each frame stepped and drawn as the window does. Reports
// the longest frames after the first, and for each where it happened (screens on show, level
// and step) and which parts of the frame took the time, so a hitch can be traced to its cause.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/host/Autoplay.h"
#include "bench/LevelRun.h"
#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/FrameProfile.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "game/core/TypeName.h"
#include "game/ui/UICanvas.h"

namespace {

using Clock = std::chrono::steady_clock;
using Engine::FrameProfile;

constexpr double kLongMs = 33.0;

// The main thread's own processor time: on a loaded machine the wall time of a frame also holds
// the time the thread waited for a core, which this leaves out.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct TimedFrame {
  int index = 0;
  double ms = 0;
  double cpuMs = 0;
  std::string where;
  std::vector<FrameProfile::Part> parts;  // largest first
};

// The screens on show, as the simulator's state report names them, and the level's step.
std::string Where(Engine::World& world) {
  std::string out;
  for (auto* screen : world.FindObjectsOfType<Tessel::UI::UICanvas>())
    if (screen->IsShow()) out += (out.empty() ? "" : "+") + Tessel::TypeName::ShortName(typeid(*screen));
  if (out.empty()) out = "-";
  if (const Tessel::LevelController* level = Bench::LevelRun::Controller()) {
    out += " " + Tessel::ToString(level->typeLevel) + " step " + std::to_string(level->numNow);
    const auto& steps = level->Script().steps;
    if (level->numNow >= 1 && level->numNow <= static_cast<int>(steps.size()))
      out += " " + steps[level->numNow - 1].FieldName();
  }
  return out;
}

std::string PartsText(const TimedFrame& frame, size_t count) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1);
  double named = 0;
  for (const auto& part : frame.parts) named += part.ms;
  for (size_t i = 0; i < std::min(count, frame.parts.size()); ++i)
    out << (i ? ", " : "") << frame.parts[i].label << " " << frame.parts[i].ms;
  // The bench's own work and what no scope names (event pumping, collecting the frame).
  out << (frame.parts.empty() ? "" : ", ") << "rest " << std::max(0.0, frame.ms - named);
  return out.str();
}

void Report(benchmark::State& state, int levels, const std::vector<TimedFrame>& frames) {
  if (frames.size() < 2) return;
  std::vector<TimedFrame> later(frames.begin() + 1, frames.end());
  std::stable_sort(later.begin(), later.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
  const auto over = std::count_if(later.begin(), later.end(), [](const auto& f) { return f.ms > kLongMs; });
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["first_ms"] = frames.front().ms;
  state.counters["longest_later_ms"] = later.front().ms;
  state.counters["later_over_33ms"] = static_cast<double>(over);
  const auto busiest = std::max_element(later.begin(), later.end(),
                                        [](const auto& a, const auto& b) { return a.cpuMs < b.cpuMs; });
  state.counters["longest_later_cpu_ms"] = busiest->cpuMs;
  state.counters["later_over_33ms_cpu"] = static_cast<double>(
      std::count_if(later.begin(), later.end(), [](const auto& f) { return f.cpuMs > kLongMs; }));
  std::cerr << std::fixed << std::setprecision(1) << levels << (levels == 1 ? " level: " : " levels: ")
            << over << " of " << frames.size() << " frames over " << kLongMs << " ms after the first ("
            << frames.front().ms << " ms)\n"
            << "longest frames after the first (frame, ms (the main thread's processor ms), where: the parts "
               "that took the time, ms):\n";
  for (size_t i = 0; i < std::min<size_t>(12, later.size()); ++i)
    std::cerr << "  " << later[i].index << "  " << later[i].ms << " (cpu " << later[i].cpuMs << ")  "
              << later[i].where << ": " << PartsText(later[i], 8) << "\n";
  // Which part was the biggest in each long frame, so a cause that recurs shows as one line.
  std::map<std::string, int> causes;
  for (const auto& frame : later)
    if (frame.ms > kLongMs) ++causes[frame.parts.empty() ? "rest" : frame.parts.front().label];
  if (!causes.empty()) std::cerr << "long frames by their biggest part:\n";
  for (const auto& [label, count] : causes) std::cerr << "  " << count << "  " << label << "\n";
}

void DrawnFrames(benchmark::State& state, int levels) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<TimedFrame> frames;
  Engine::TextureCache::Stats rasters;
  uint64_t held = 0;
  for (auto _ : state) {
    Bench::LevelRun run("drawn", false);
    auto window = Engine::SdlWindow::Open();
    if (!run.ok || !window) {
      state.SkipWithError("the game or its window did not start");
      return;
    }
    Engine::CairoSvgRasterizer rasterizer;
    Engine::TextureCache textures(rasterizer);
    textures.SetStandIns(true);  // as the window
    Engine::FontRenderer fonts;
    auto renderer = Engine::SdlRenderer::Create(*window, textures, fonts, false);
    Engine::DrawList list, hidden;
    frames.clear();
    FrameProfile::SetEnabled(true);
    Clock::time_point mark = Clock::now();
    double cpuMark = ThreadCpuMs();
    run.host().afterStep = [&] {
      window->PumpEvents(run.host().world().input);
      run.host().CollectFrame(list);
      const uint64_t heldBefore = renderer->stats().heldFrames;
      renderer->Render(list);
      // A frame not drawn waits for its pictures as the window does, a frame at a time: else the
      // game would race through the level while they are made.
      if (renderer->stats().heldFrames != heldBefore)
        std::this_thread::sleep_until(mark + std::chrono::microseconds(16667));
      if ((frames.size() + 1) % Host::GameHost::kPrepareFrames == 0) {  // as the window
        run.host().CollectHidden(hidden);
        renderer->Prepare(hidden);
      }
      const Clock::time_point now = Clock::now();
      const double cpuNow = ThreadCpuMs();
      frames.push_back({static_cast<int>(frames.size()),
                        std::chrono::duration<double, std::milli>(now - mark).count(), cpuNow - cpuMark,
                        Where(run.host().world()), FrameProfile::TakeParts()});
      mark = now;
      cpuMark = cpuNow;
    };
    std::ostringstream wins;
    std::string why;
    const bool won = Host::Autoplay::runner()(run.host(), levels, "take", wins, why);
    FrameProfile::SetEnabled(false);
    run.host().afterStep = nullptr;
    if (!won) {
      state.SkipWithError(("the bot did not win the levels: " + why).c_str());
      return;
    }
    std::cerr << wins.str();
    rasters = textures.stats();
    held = renderer->stats().heldFrames;
  }
  state.counters["rasterisations"] = static_cast<double>(rasters.rasterisations);
  state.counters["evictions"] = static_cast<double>(rasters.evictions);
  // Frames not drawn while their pictures were made (the last one stayed on show).
  state.counters["held_frames"] = static_cast<double>(held);
  double mainCpu = 0;
  for (const auto& frame : frames) mainCpu += frame.cpuMs;
  state.counters["main_thread_cpu_s"] = mainCpu / 1000;  // the process's CPU time holds the helpers' too
  Report(state, levels, frames);
}

void BM_DrawnFramesOfFirstLevel(benchmark::State& state) { DrawnFrames(state, 1); }
BENCHMARK(BM_DrawnFramesOfFirstLevel)->Unit(benchmark::kSecond)->Iterations(1);

// The first three levels are of three different types, so a fix is not tuned to one level.
void BM_DrawnFramesOfThreeLevels(benchmark::State& state) { DrawnFrames(state, 3); }
BENCHMARK(BM_DrawnFramesOfThreeLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
