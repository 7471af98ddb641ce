#pragma once

#include <string_view>

namespace Engine {
class Animator;
}

namespace Tessel {

class ActionBase;

// The animator of a tool: on its moved object or under it. Tools without one still work; the
// animation is only decoration.
class ToolAnimator {
 public:
  static Engine::Animator* Of(const ActionBase& tool);
  static void SetBool(const ActionBase& tool, std::string_view name, bool value);
  static void SetEnabled(const ActionBase& tool, bool enabled);
};

}  // namespace Tessel
