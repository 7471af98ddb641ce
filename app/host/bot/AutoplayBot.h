#pragma once

#include <iosfwd>
#include <string>

namespace Host {

class GameHost;

// The build's autoplay: installs the step-playing bot as the simulator's and the window's
// player (scenario play-step and play-level) and runner (--autoplay). The runner plays from
// wherever the game is: it answers the consent popup of a first launch, waits for the lobby,
// taps its play button, plays the level to its win, prints one JSON line for it and goes on
// from the win screen.
class AutoplayBot {
 public:
  static constexpr double kLobbySeconds = 60;  // the loading screen and the consent popup included
  static constexpr double kWinScreenSeconds = 10;
  static constexpr double kRetapSeconds = 5;  // a play tap that started nothing is repeated

  static void Install();

  static bool Play(GameHost& host, const std::string& policy, bool wholeLevel, std::string& why);
  static bool Run(GameHost& host, int maxLevels, const std::string& policy, std::ostream& out,
                  std::string& why);
};

}  // namespace Host
