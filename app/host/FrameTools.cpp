#include "app/host/FrameTools.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/render/CachedSvgRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Host {

namespace {
// Taken while the program loads, before main, so start-up figures include static set-up.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

// One offscreen renderer for the process: its rasters and text blocks are reused across shots.
// Shots may be far apart, so a shot keeps only the rasters the one before it drew.
struct Offscreen {
  Engine::CairoSvgRasterizer rasterizer;
  Engine::CachedSvgRasterizer cached{rasterizer};
  Engine::TextureCache textures{cached, Engine::TextureCache::defaultBudget, 1};
  Engine::FontRenderer fonts;
  Engine::SoftwareRenderer renderer{textures, fonts};
};
Offscreen& SharedOffscreen() {
  static Offscreen offscreen;
  return offscreen;
}
Offscreen& Draw(GameHost& host, int width, int height) {
  Engine::DrawList list;
  host.CollectFrame(list);
  Offscreen& off = SharedOffscreen();
  if (off.renderer.Frame().width != width || off.renderer.Frame().height != height)
    off.renderer.Resize(width, height);
  off.renderer.Render(list);
  return off;
}
}  // namespace

bool FrameTools::Tap(Engine::World& world, const std::string& name, std::string& why) {
  Engine::Button* button = Engine::EventSystem::Current().FindClickable(name);
  if (!button) {
    why = "no active, interactable UI element named '" + name + "'";
    return false;
  }
  if (!button->Click()) {
    why = "'" + name + "' did not take the click";
    return false;
  }
  return true;
}

void FrameTools::DrawOffscreen(GameHost& host) { Draw(host, Engine::Screen::width, Engine::Screen::height); }

std::string FrameTools::FirstFrameLine() {
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
  // The high-water mark of this program's own memory (a spawning parent's does not count).
  double peakMb = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) peakMb = std::atof(line.c_str() + 6) / 1024.0;
  return nlohmann::json{{"first_frame_ms", std::round(ms * 10) / 10},
                        {"peak_rss_mb", std::round(peakMb * 10) / 10}}
      .dump();
}

void FrameTools::ForgetRasters() { SharedOffscreen().textures.Clear(); }

Engine::Image FrameTools::Frame(GameHost& host, int width, int height) {
  if (!host.running()) return {};
  return Draw(host, width, height).renderer.Frame();
}

bool FrameTools::Screenshot(GameHost& host, const std::string& file, std::string& why) {
  if (!host.running()) {
    why = "cannot write " + file + ": the game is not running";
    return false;
  }
  Offscreen& off = Draw(host, Engine::Screen::width, Engine::Screen::height);
  const std::string error = off.renderer.SaveFrame(file);
  if (!error.empty()) {
    why = "cannot write " + file + ": " + error;
    return false;
  }
  return true;
}

}  // namespace Host
