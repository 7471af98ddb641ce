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
};

}  // namespace Host
