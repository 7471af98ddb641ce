#pragma once

#include <string>

#include "app/host/GameHost.h"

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
};

}  // namespace Host
