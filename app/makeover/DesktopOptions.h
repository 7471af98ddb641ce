#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Desktop {

// The desktop game's command line.
struct DesktopOptions {
  std::string dataDir;  // empty: the player's data folder
  uint64_t seed = 0;    // 0: from the clock
  bool autoplay = false;
  int maxLevels = 1;
  std::string offers = "take";
  int64_t frames = 0;      // quit after this many frames (0: run until the window closes)
  std::string screenshot;  // written when the game quits
  bool help = false;

  static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
};

}  // namespace Desktop
