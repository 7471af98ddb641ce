#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "app/host/GameHost.h"
#include "content/Build.h"
#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"

namespace {

double Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Start-up of the game to its first drawn frame: boot from scene 0 (the sounds and the art of the
// first screen are made here), run until the first scene has loaded, and draw that frame
// offscreen at 1080 x 1920 with every picture rasterised. Peak memory of the process beside it,
// the rasters the first frame made, and the frame after it (which must not pay for start-up).
void BM_StartupToFirstFrame(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("mk-bench-startup-" + std::to_string(::getpid()));
  double bootMs = 0, drawMs = 0, nextDrawMs = 0;
  uint64_t rasterisations = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Engine::CairoSvgRasterizer rasterizer;
    Engine::TextureCache textures(rasterizer);
    Engine::FontRenderer fonts;
    Engine::SoftwareRenderer renderer(textures, fonts);
    Host::GameHost host({dir, 1, Content::InstallBuild});
    host.Boot();
    host.Step(Host::GameHost::kFrame);
    host.Step(Host::GameHost::kFrame);
    bootMs = Since(start);
    const auto drawStart = std::chrono::steady_clock::now();
    Engine::DrawList list;
    host.CollectFrame(list);
    renderer.Render(list);
    drawMs = Since(drawStart);
    rasterisations = textures.stats().rasterisations;
    host.Step(Host::GameHost::kFrame);
    const auto nextStart = std::chrono::steady_clock::now();
    host.CollectFrame(list);
    renderer.Render(list);
    nextDrawMs = Since(nextStart);
    benchmark::DoNotOptimize(renderer.Frame().pixels.data());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["boot_ms"] = bootMs;
  state.counters["first_draw_ms"] = drawMs;
  state.counters["next_draw_ms"] = nextDrawMs;
  state.counters["rasterisations"] = static_cast<double>(rasterisations);
  state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
