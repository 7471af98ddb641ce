#pragma once

#include <cstdint>
#include <string>

namespace Host {

class CommandLine;

// The flags both apps take, read by the same parser, so they mean and refuse the same.
struct SharedOptions {
  static constexpr int kMostLevels = 100000;

  std::string dataDir;  // empty: the app's default folder
  uint64_t seed = 1;
  bool autoplay = false;
  int maxLevels = 1;
  std::string offers = "take";  // take | skip | mixed
  std::string screenshot;       // written at the end of the run
  bool firstFrame = false;      // draw the first frame, say when it was drawn, and quit
  bool help = false;

  // Registers the shared flags; dataDirHelp and seedHelp say what each app's default is.
  void AddShared(CommandLine& line, const std::string& dataDirHelp, const std::string& seedHelp);
};

}  // namespace Host
