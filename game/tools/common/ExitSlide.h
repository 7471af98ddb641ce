#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Tessel {

class ActionBase;

// The common end move of a tool: it slides off to the right of the screen, then the step hands
// over. Most tools close with it; a few pass their own completion.
class ExitSlide {
 public:
  static constexpr float kTargetX = 12;
  static constexpr float kSeconds = 1;
  static constexpr float kDelay = 0.5f;

  // Slides the tool's moved object; on completion runs onDone, or the tool's NextLevel().
  static Engine::Tween Start(ActionBase& tool, std::function<void()> onDone = nullptr);
  // Slides another object of the tool (a tray that carried its pieces) in the same way.
  static Engine::Tween Start(ActionBase& tool, Engine::Transform& moved,
                             std::function<void()> onDone = nullptr);
};

}  // namespace Tessel
