#include "app/makeover/DesktopOptions.h"

#include "app/host/CommandLine.h"

namespace Desktop {

void DesktopOptions::AddTo(Host::CommandLine& line) {
  AddShared(line, "where saves and the log live (default: $XDG_DATA_HOME/makeover)",
            "random seed (default: from the clock)");
  line.Option("--frames", "N", "quit after N frames", Host::CommandLine::Integer(frames, int64_t{1}));
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  return Host::CommandLine::Read<DesktopOptions>("makeover", args, error);
}

std::string DesktopOptions::HelpText() {
  return Host::CommandLine::HelpOf<DesktopOptions>(
      "makeover", "makeover: the Makeover game in a window. The mouse is your finger.",
      "Keys: Escape is the phone's back button; F2 switches the network off and on.\n");
}

}  // namespace Desktop
