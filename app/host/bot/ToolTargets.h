#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Tessel {
class ActionBase;
}

namespace Host {

// What a step's tool must be brought over, read from the scene the way a player reads it off
// the screen: the check points of the cleaning, restore, make-up, cutting and hair-piece tools,
// the red eyes of the dropper (one at a time: it flies off after each), and the foam blobs,
// strands and dirt blobs of the hair tools.
class ToolTargets {
 public:
  // The kind of tool, for messages ("ActionCutHair"); nullopt for a tool the bot cannot play.
  static std::optional<std::string> KindOf(const Tessel::ActionBase& tool);
  // World points the working point has not passed yet, in list order.
  static std::vector<Engine::Vector3> Pending(const Tessel::ActionBase& tool);
  // Every target has reacted (a blob can be hit and still growing).
  static bool GoalReached(const Tessel::ActionBase& tool);
};

}  // namespace Host
