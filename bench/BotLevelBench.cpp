// A real level, headless: the cost of one frame while a cleaning tool strokes its mask, and the
// autoplay bot playing a whole level from its conversation to its win.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/host/Autoplay.h"
#include "bench/LevelRun.h"
#include "bench/ProcessMemory.h"
#include "content/Assets.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"
#include "game/tools/common/ActionScratch.h"
#include "game/ui/PopupGDPR.h"
#include "sdk/core/CallLog.h"

namespace {

using Bench::LevelRun;
using Host::GameHost;

// Plays steps until the current tool is a scratch tool that takes touch.
Tessel::ActionScratch* PlayToScratchStep(LevelRun& run) {
  for (int guard = 0; guard < 20; ++guard) {
    Tessel::LevelController* controller = LevelRun::Controller();
    if (!controller) return nullptr;
    if (auto* tool = dynamic_cast<Tessel::ActionScratch*>(controller->CurrentTool()))
      return run.RunUntil(10, [&] { return tool->isStartUpdate; }) ? tool : nullptr;
    std::string why;
    if (!Host::Autoplay::player()(run.host(), "take", false, why)) return nullptr;
  }
  return nullptr;
}

// One measured level frame, kept out of line so scripts/frame-instructions.sh can count the
// instructions of exactly these calls under callgrind.
[[gnu::noinline]] void MeasuredLevelFrame(GameHost& host) { host.Step(GameHost::kFrame); }

Engine::Vector2 ScreenPoint(Engine::Vector3 world) {
  const Engine::Vector3 p = Tessel::ActionBase::MainCamera()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

// One frame of the game and the engine (no drawing) while the finger holds a cleaning tool on
// the dirt and moves it in a small circle, so the mask is stroked every frame without passing
// new check points.
void BM_LevelFrameDuringScratchStep(benchmark::State& state) {
  LevelRun run("frame");
  Tessel::ActionScratch* tool = run.ok ? PlayToScratchStep(run) : nullptr;
  if (!tool || !tool->checkPoints || tool->checkPoints->pointsCheck.empty()) {
    state.SkipWithError("the first level has no scratch step the bot reaches");
    return;
  }
  Engine::Input& input = run.host().world().input;
  const Engine::Vector3 grab = tool->ObjectUpdate->position();
  const Engine::Vector3 tip = tool->tranformCheck ? tool->tranformCheck->position() : grab;
  const Engine::Vector3 spot = tool->checkPoints->pointsCheck.front()->position();
  const Engine::Vector3 centre{spot.x - (tip.x - grab.x), spot.y - (tip.y - grab.y), 0};
  input.Queue(Engine::Input::PointerKind::Down, ScreenPoint(grab));
  run.host().Step(GameHost::kFrame);
  std::vector<double> micros;
  int frame = 0;
  for (auto _ : state) {
    const float angle = 0.35f * static_cast<float>(frame++);
    input.Queue(Engine::Input::PointerKind::Move,
                ScreenPoint({centre.x + 0.15f * std::cos(angle), centre.y + 0.15f * std::sin(angle), 0}));
    const auto start = std::chrono::steady_clock::now();
    MeasuredLevelFrame(run.host());
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["still_scratching"] =
      LevelRun::Controller() && LevelRun::Controller()->CurrentTool() == tool;
}
// MAKEOVER_BENCH_FRAMES sets the frame count (callgrind runs take fewer).
int LevelFrames() {
  const char* frames = std::getenv("MAKEOVER_BENCH_FRAMES");
  return frames ? std::max(1, std::atoi(frames)) : 600;
}
BENCHMARK(BM_LevelFrameDuringScratchStep)->Unit(benchmark::kMicrosecond)->Iterations(LevelFrames());

// The bot plays the first level headless from its conversation to END_GAME.
void BM_BotPlaysWholeLevel(benchmark::State& state) {
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<LevelRun>("level");
    state.ResumeTiming();
    std::string why;
    const double gameStart = run->host().world().time.unscaledTime;
    if (!run->ok || !Host::Autoplay::player()(run->host(), "take", true, why)) {
      state.SkipWithError(("the bot did not win the level: " + why).c_str());
      return;
    }
    gameSeconds = run->host().world().time.unscaledTime - gameStart;
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_BotPlaysWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The heap in use after each level the bot wins, past the first, and the service call log kept
// in memory (BM_MemoryOverLongPlay measures a longer play).
void BM_HeapPerLevel(benchmark::State& state) {
  constexpr int levels = 5;
  std::vector<double> heapKb;
  size_t logEntries = 0;
  for (auto _ : state) {
    LevelRun run("heap");
    // Every sound made first, so the helpers warming them do not count as growth.
    const auto& sounds = Content::Assets::Sounds();
    for (const std::string& name : sounds.Names()) sounds.Find(name)->Samples();
    std::ostringstream lines;
    std::string why;
    for (int i = 0; i < levels && run.ok; ++i) {
      if (!Host::Autoplay::runner()(run.host(), 1, "take", lines, why)) {
        state.SkipWithError(("the bot stopped: " + why).c_str());
        return;
      }
      heapKb.push_back(static_cast<double>(Bench::ProcessMemory::Now().heapBytes) / 1024.0);
    }
    if (!run.ok) state.SkipWithError("the game did not reach the first level");
    if (run.ok) logEntries = Sdk::CallLog::Current().Recent().size();
  }
  if (heapKb.size() < 2) return;
  state.counters["kb_per_level"] = (heapKb.back() - heapKb.front()) / static_cast<double>(heapKb.size() - 1);
  state.counters["heap_mb"] = heapKb.back() / 1024.0;
  state.counters["call_log_in_memory"] = static_cast<double>(logEntries);
}
BENCHMARK(BM_HeapPerLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
