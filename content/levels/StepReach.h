#pragma once

#include <string>
#include <vector>

namespace Tessel {
class LevelController;
}

namespace Content {

// Whether a player can finish every step of a built level with a finger on the screen. In the
// step's camera framing its tool must wait wholly on the screen, each target must lie where the
// level shows (on the screen, under no control), and the working point must reach each target
// wherever on its picture the tool is held: the working point is the finger plus (tip − grab
// point), and the finger stays on the screen.
class StepReach {
 public:
  // One line per fault, naming the step and the target; empty when every step can be finished.
  static std::vector<std::string> Faults(const Tessel::LevelController& controller);
};

}  // namespace Content
