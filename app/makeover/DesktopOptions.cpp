/*
 * Adds the window game's flags to the shared ones, and refuses a pair of flags that are each valid
 * alone.
 */
#include "app/makeover/DesktopOptions.h"

#include "app/host/CommandLine.h"

namespace Desktop {

void DesktopOptions::AddTo(Host::CommandLine& line) {
  AddShared(line, "where saves and the log live (default: $XDG_DATA_HOME/makeover)",
            "random seed (default: from the clock)");
  // Left out, frames keeps its 0 and the game runs until the window closes.
  line.Option("--frames", "N", "quit after N frames", Host::CommandLine::Integer(frames, int64_t{1}));
  line.Option("--record", "FILE",
              "write the play as a scenario script that makeover-sim --script FILE replays",
              Host::CommandLine::Text(record));
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  // Flags can come in any order, so the combination is judged only after all have been read.
  auto options = Host::CommandLine::Read<DesktopOptions>("makeover", args, error);
  // The bot's moves do not pass through the window, so a recording would miss them.
  if (options && options->autoplay && !options->record.empty()) {
    // Reading succeeded, so error is filled in here; the caller then sees the same empty result
    // with a message as for a failed read.
    error = "--record records a play by hand; it cannot be combined with --autoplay";
    return std::nullopt;
  }
  return options;
}

std::string DesktopOptions::HelpText() {
  return Host::CommandLine::HelpOf<DesktopOptions>(
      "makeover", "makeover: the Makeover game in a window. The mouse is your finger.",
      "Keys: Escape is the phone's back button; F2 switches the network off and on; F5 reloads the\n"
      "current level's file and art from disk and restarts it at its step.\n");
}

}  // namespace Desktop
