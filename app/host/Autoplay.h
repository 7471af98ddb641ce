#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace Host {

class GameHost;

// The bot that plays the build like a player. The build's content supplies it (it knows what a
// step needs); the simulator and the desktop app call it.
class Autoplay {
 public:
  // Plays the current step, or the whole level when wholeLevel; policy is take|skip|mixed.
  using Player =
      std::function<bool(GameHost& host, const std::string& policy, bool wholeLevel, std::string& why)>;
  // Plays from wherever the game is until maxLevels levels are won, printing one JSON line per
  // won level to out; false with why when it cannot go on.
  using Runner = std::function<bool(GameHost& host, int maxLevels, const std::string& policy,
                                    std::ostream& out, std::string& why)>;
  static void Set(Player player, Runner runner);
  static const Player& player();
  static const Runner& runner();

  // The runner in a window: frameShown is called after every frame the bot plays (to draw and
  // keep to real time) and returns false once the player has closed the window, which ends the
  // run there and then with `closed` set, as any close ends the game.
  static bool RunInWindow(GameHost& host, int maxLevels, const std::string& policy, std::ostream& out,
                          std::string& why, const std::function<bool()>& frameShown, bool& closed);
};

}  // namespace Host
