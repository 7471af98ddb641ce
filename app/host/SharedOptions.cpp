#include "app/host/SharedOptions.h"

#include "app/host/CommandLine.h"

namespace Host {

void SharedOptions::AddShared(CommandLine& line, const std::string& dataDirHelp,
                              const std::string& seedHelp) {
  line.Flag("-h,--help", help, "this text");
  line.Option("--data-dir", "DIR", dataDirHelp, CommandLine::Text(dataDir));
  line.Option("--seed", "N", seedHelp, CommandLine::Integer(seed));
  line.Flag("--autoplay", autoplay,
            "let the bot play from wherever the game is until --max-levels levels are won");
  line.Option("--max-levels", "N", "levels to win with --autoplay (default 1)",
              CommandLine::Integer(maxLevels, 1, kMostLevels));
  line.Option("--offers", "take|skip|mixed",
              "the bot takes, skips or alternates offered steps (default take)",
              CommandLine::Choice(offers, {"take", "skip", "mixed"}));
  line.Option("--screenshot", "FILE.png", "write what the screen shows at the end, as PNG",
              CommandLine::Text(screenshot));
  line.Flag("--first-frame", firstFrame,
            "draw the first frame, print {\"first_frame_ms\": MS, \"peak_rss_mb\": MB} (time since start, "
            "peak memory) and quit");
}

}  // namespace Host
