// makeover: the desktop game. An SDL2 window, real time, the mouse as the finger.
#include <chrono>
#include <iostream>
#include <thread>

#include "app/host/Autoplay.h"
#include "app/host/FrameTools.h"
#include "app/host/GameHost.h"
#include "app/host/bot/AutoplayBot.h"
#include "app/makeover/DesktopOptions.h"
#include "content/Build.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/sdl/SdlMixerAudioOutput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/AppState.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/CachedSvgRasterizer.h"
#include "engine/render/TextureCache.h"

int main(int argc, char** argv) {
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

  // The window keeps real time, so outside answers come as they arrive.
  Host::GameHost host({Engine::DataFolder::Get(),
                       options->seed ? options->seed : static_cast<uint64_t>(std::time(nullptr)),
                       Content::InstallBuild, Engine::AnswerQueue::Delivery::OnArrival});
  host.Boot();

  window->callbacks.onForeground = [](bool foreground) { Engine::AppState::SetPaused(!foreground); };
  window->callbacks.onBack = [] { Engine::AppState::PressBack(); };
  window->callbacks.onToggleNetwork = [] {
    Engine::Reachability::SetReachable(!Engine::Reachability::IsReachable());
    Engine::Log::Always(Engine::LogLevel::Info, Engine::Reachability::IsReachable()
                                                    ? "network: on"
                                                    : "network: off (F2 to turn it on)");
  };

  Engine::DrawList list;
  auto draw = [&] {
    host.CollectFrame(list);
    renderer->Render(list);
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
  double last = seconds();
  int64_t frame = 0;
  while (!closed && window->PumpEvents(host.world().input)) {
    const double now = seconds();
    host.Step(static_cast<float>(now - last));
    last = now;
    draw();
    if (options->firstFrame) {
      std::cout << Host::FrameTools::FirstFrameLine() << std::endl;
      break;
    }
    if (options->frames && ++frame >= options->frames) break;
  }
  int rc = 0;
  if (!options->screenshot.empty() && !Host::FrameTools::Screenshot(host, options->screenshot, error)) {
    std::cerr << "makeover: " << error << "\n";
    rc = 1;
  }
  host.Shutdown();
  Engine::AudioOutput::SetCurrent(nullptr);
  return rc;
}
