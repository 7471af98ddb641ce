#pragma once

namespace Host {

// Fills the game's part of the simulator's state line: the game state, the shown screens, the
// level being played, the coins, the current step's tool and what the sound manager plays.
class GameStateSection {
 public:
  static void Install();
};

}  // namespace Host
