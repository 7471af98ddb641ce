// makeover: the desktop game. An SDL2 window, real time, the mouse as the finger.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/host/Autoplay.h"
#include "app/host/FrameTools.h"
#include "app/host/GameHost.h"
#include "app/host/ProcessMemory.h"
#include "app/host/Recording.h"
#include "app/host/bot/AutoplayBot.h"
#include "app/makeover/DesktopOptions.h"
#include "app/makeover/WindowBindings.h"
#include "content/Build.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/sdl/SdlMixerAudioOutput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/CachedSvgRasterizer.h"
#include "engine/render/TextureCache.h"

int main(int argc, char** argv) {
  Host::ProcessMemory::GiveBackLargeBuffers();
  std::string error;
  auto options = Desktop::DesktopOptions::Parse({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "makeover: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << Desktop::DesktopOptions::HelpText();
    return 0;
  }
  Host::GameHost::UseDataFolder(options->dataDir.empty() ? Engine::DataFolder::Get()
                                                         : std::filesystem::path(options->dataDir));
  Content::LoadBuildSettings();
  Engine::Settings::LoadDefault();
  Engine::UrlOpener::SetHeadless(false);

  auto window = Engine::SdlWindow::Open();
  if (!window) {
    std::cerr << "makeover: cannot open a window (no display?); try makeover-sim for headless play\n";
    return 1;
  }
  Engine::CairoSvgRasterizer rasterizer;
  Engine::CachedSvgRasterizer cached(rasterizer);
  Engine::TextureCache textures(cached);
  textures.SetStandIns(true);  // a zoom draws the sizes it has while a helper makes the new ones
  Engine::FontRenderer fonts;
  auto renderer = Engine::SdlRenderer::Create(*window, textures, fonts);
  if (!renderer) {
    std::cerr << "makeover: the window has no renderer\n";
    return 1;
  }
  auto audio = Engine::SdlMixerAudioOutput::Open();
  Engine::AudioOutput::SetCurrent(audio.get());

  const auto started = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  Engine::Haptics::SetClock(seconds);

  const uint64_t seed = options->seed ? options->seed : static_cast<uint64_t>(std::time(nullptr));
  std::unique_ptr<Host::Recording> recording;
  if (!options->record.empty()) {
    recording = Host::Recording::Start(options->record, seed, error);
    if (!recording) {
      std::cerr << "makeover: " << error << "\n";
      return 2;
    }
  }
  // The window keeps real time, so outside answers come as they arrive; a recorded play takes them
  // at seeded game times as the simulator does, so that its replay gets each in the same frame.
  using Delivery = Engine::AnswerQueue::Delivery;
  Host::GameHost host({Engine::DataFolder::Get(), seed, Content::InstallBuild,
                       recording ? Delivery::Scheduled : Delivery::OnArrival});
  host.Boot();
  Desktop::WindowBindings::Connect(*window, host, recording.get(), &textures);

  Engine::DrawList list, hidden;
  int64_t drawn = 0;
  auto draw = [&] {
    host.CollectFrame(list);
    renderer->Render(list);
    // A screen or look that opens later finds its pictures made.
    if (++drawn % Host::GameHost::kPrepareFrames == 0) {
      host.CollectHidden(hidden);
      renderer->Prepare(hidden);
    }
  };
  bool closed = false;
  if (options->autoplay) {
    // The bot steps the game at the fixed frame; draw each frame and keep to real time.
    Host::AutoplayBot::Install();
    double next = seconds();
    auto frameShown = [&] {
      if (!window->PumpEvents(host.world().input)) return false;
      draw();
      next += Host::GameHost::kFrame;
      if (const double wait = next - seconds(); wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      return true;
    };
    std::string why;
    if (!Host::Autoplay::RunInWindow(host, options->maxLevels, options->offers, std::cout, why, frameShown,
                                     closed))
      std::cerr << "makeover: autoplay: " << why << "\n";
  }
  // The game steps whole frames of the simulator's fixed step, as many as real time asks for, so
  // a recorded play is the same frame by frame when the simulator replays it.
  double due = seconds();
  int64_t frame = 0;
  while (!closed && window->PumpEvents(host.world().input)) {
    // After a stall (a window drag, a breakpoint) the game goes on from now rather than racing.
    due = std::max(due, seconds() - 0.25);
    int steps = 0;
    while (due <= seconds()) {
      host.Step(Host::GameHost::kFrame);
      due += Host::GameHost::kFrame;
      ++steps;
    }
    if (steps > 0) draw();
    if (steps > 0 && options->firstFrame) {
      std::cout << Host::FrameTools::FirstFrameLine() << std::endl;
      break;
    }
    frame += steps;
    if (options->frames && frame >= options->frames) break;
    if (const double wait = due - seconds(); wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  if (recording) recording->Finish(host.world().time.unscaledTime);
  int rc = 0;
  if (!options->screenshot.empty() && !Host::FrameTools::Screenshot(host, options->screenshot, error)) {
    std::cerr << "makeover: " << error << "\n";
    rc = 1;
  }
  host.Shutdown();
  Engine::AudioOutput::SetCurrent(nullptr);
  return rc;
}
