#pragma once

#include <string>

#include "app/host/GameHost.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"

namespace Host {

// The simulator's eyes and fingers on a frame: tapping a UI element by name, writing what the
// screen shows as a PNG.
class FrameTools {
 public:
  static bool Tap(Engine::World& world, const std::string& name, std::string& why);
  static bool Screenshot(GameHost& host, const std::string& file, std::string& why);
  // Draws what the screen shows offscreen, as a screenshot does, without writing it anywhere.
  static void DrawOffscreen(GameHost& host);
  // The line --first-frame prints: milliseconds from the process's start until now, and the
  // process's peak memory so far.
  static std::string FirstFrameLine();
  // Drops the rasters kept for screenshots, after the art changed on disk.
  static void ForgetRasters();
  // What the screen shows, drawn by the software renderer at width x height (the reference
  // screen by default). Empty when the game is not running.
  static Engine::Image Frame(GameHost& host, int width = Engine::Screen::width,
                             int height = Engine::Screen::height);
};

}  // namespace Host
