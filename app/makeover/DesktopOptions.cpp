#include "app/makeover/DesktopOptions.h"

#include <charconv>

namespace Desktop {

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
}  // namespace

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  DesktopOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    const std::string* v = nullptr;
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--data-dir" || flag == "--screenshot" || flag == "--offers") {
      if (!(v = value())) return std::nullopt;
      (flag == "--data-dir" ? o.dataDir : flag == "--screenshot" ? o.screenshot : o.offers) = *v;
      if (flag == "--offers" && *v != "take" && *v != "skip" && *v != "mixed")
        return error = "--offers needs take, skip or mixed, not '" + *v + "'", std::nullopt;
    } else if (flag == "--seed") {
      if (!(v = value())) return std::nullopt;
      if (!ParseNumber(*v, o.seed))
        return error = "--seed needs a non-negative integer, not '" + *v + "'", std::nullopt;
    } else if (flag == "--frames" || flag == "--max-levels") {
      if (!(v = value())) return std::nullopt;
      int64_t n = 0;
      if (!ParseNumber(*v, n) || n <= 0)
        return error = flag + " needs a positive integer, not '" + *v + "'", std::nullopt;
      if (flag == "--frames")
        o.frames = n;
      else
        o.maxLevels = static_cast<int>(std::min<int64_t>(n, 100000));
    } else {
      error = "unknown option '" + flag + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

std::string DesktopOptions::HelpText() {
  return R"(makeover: the Makeover game in a window. The mouse is your finger.

usage: makeover [--data-dir DIR] [--seed N] [--autoplay] [--max-levels N] [--offers take|skip|mixed]
                [--frames N] [--screenshot FILE.png] [--help]

  --data-dir DIR     where saves live (default: $XDG_DATA_HOME/makeover)
  --seed N           random seed (default: from the clock)
  --autoplay         let the bot play in the window until --max-levels levels are won
  --frames N         quit after N frames
  --screenshot FILE  write what the window shows when the game quits, as PNG
  --help             this text

Keys: Escape is the phone's back button; F2 switches the network off and on.
)";
}

}  // namespace Desktop
