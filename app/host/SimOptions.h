#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Host {

// The simulator's command line. Kept stable: acceptance scripts are written against it.
struct SimOptions {
  std::string dataDir;  // empty = a fresh temporary folder
  uint64_t seed = 1;
  std::optional<int64_t> clock;  // device clock at start, seconds since the epoch (read as UTC)
  bool network = true;
  std::string ads = "fill";  // fill | nofill | slow
  bool autoplay = false;
  int maxLevels = 1;
  std::string offers = "take";  // take | skip | mixed
  std::string script;
  std::string screenshot;
  std::string trace;
  bool help = false;

  // Parses argv; on a bad flag returns nullopt and sets error to a one-line message.
  static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
};

// "YYYY-MM-DDTHH:MM:SS" as seconds since the epoch, the fields taken as UTC; nullopt if malformed.
std::optional<int64_t> ParseClock(const std::string& text);

}  // namespace Host
