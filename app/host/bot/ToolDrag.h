#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Tessel {
class ActionBase;
}

namespace Host {

class BotHands;

// One touch of a tool: the finger goes down where the tool is drawn, moves so that the tool's
// working point passes over each target, nearest first, and lifts. The finger moves at most
// kStride world units a frame, so the tool is seen to travel and strokes stay continuous.
class ToolDrag {
 public:
  static constexpr float kStride = 0.18f;
  static constexpr float kReach = 0.05f;        // the working point is on a target this near
  static constexpr int kFramesPerTarget = 600;  // a target not reached by then is unreachable
  static constexpr float kLeastGain = 0.125f;   // the smallest share of the miss a step steers by

  // False with why when the tool has no object to hold or the working point would not follow
  // the finger. A tool that stops taking touch mid-way (the dropper flies off) ends the touch
  // early; that is not a failure.
  static bool Over(BotHands& hands, Tessel::ActionBase& tool, std::vector<Engine::Vector3> targets,
                   std::string& why);

 private:
  static bool Reach(BotHands& hands, Tessel::ActionBase& tool, Engine::Vector3 target, std::string& why);
};

}  // namespace Host
