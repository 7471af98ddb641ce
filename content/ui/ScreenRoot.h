#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace Content {

// The root object of a level screen: over the whole of the canvas that holds the screens, or a
// canvas of its own without one.
class ScreenRoot {
 public:
  static Engine::GameObject& Make(const std::string& name, Engine::GameObject* parent);
  // A see-through dark sheet over the whole screen that keeps taps from the level behind it.
  static Engine::GameObject& MakeDim(Engine::GameObject& screen, float alpha);
};

}  // namespace Content
