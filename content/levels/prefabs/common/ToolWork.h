#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/rig/ToolEntry.h"
#include "engine/anim/AnimatorController.h"

namespace Tessel {
class ActionBase;
}

namespace Content {

// How a stroking tool moves while the finger works it: its picture squishes or wiggles in a
// loop, and the loop fires animation events (vibration, sounds) that the tool's relays answer.
// Level entries can override a kind's look with extra.work ("squish", "wiggle" or "none") and
// extra.workEvents (event names fired once per loop).
class ToolWork {
 public:
  enum class Motion { None, Squish, Wiggle };

  struct Look {
    Motion motion = Motion::None;
    std::vector<std::string> events;  // fired once per loop while the tool is worked
  };

  static constexpr float kWorkSeconds = 0.5f;

  // The entry's look, over the kind's default; its events must reach the sound and vibration
  // relays or one of the kind's own relay operations (`own`).
  static Look Of(const ToolEntry& toolEntry, Look look, std::initializer_list<std::string_view> own = {});
  // Idle until the finger works the tool, then the work loop with its events.
  static Engine::AnimatorControllerPtr States(const Look& look);
  // The work loop on the tool, and the sound and vibration relays its events reach.
  static void AddAnimation(Tessel::ActionBase& action, const Look& look);
};

}  // namespace Content
