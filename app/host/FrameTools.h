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
};

}  // namespace Host
