#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/host/SharedOptions.h"

namespace Desktop {

// The desktop game's command line: the simulator's shared flags plus the window's own.
struct DesktopOptions : Host::SharedOptions {
  DesktopOptions() { seed = 0; }  // 0: from the clock
  int64_t frames = 0;             // quit after this many frames (0: run until the window closes)
  std::string record;             // write the play as a scenario script to this file

  static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
  void AddTo(Host::CommandLine& line);
};

}  // namespace Desktop
