#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/host/SharedOptions.h"

namespace Host {

// The simulator's command line. Kept stable: acceptance scripts are written against it.
struct SimOptions : SharedOptions {
  std::optional<int64_t> clock;  // device clock at start, seconds since the epoch (read as UTC)
  bool network = true;
  std::string ads = "fill";  // fill | nofill | slow
  std::string script;
  std::string trace;

  // Parses argv; on a bad flag returns nullopt and sets error to a one-line message.
  static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
  void AddTo(CommandLine& line);
};

// "YYYY-MM-DDTHH:MM:SS" as seconds since the epoch, the fields taken as UTC; nullopt if malformed.
std::optional<int64_t> ParseClock(const std::string& text);

}  // namespace Host
