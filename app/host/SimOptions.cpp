#include "app/host/SimOptions.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace Host {

namespace {

bool ParseUnsigned(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool OneOf(const std::string& v, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (v == a) return true;
  return false;
}

// sscanf alone would also take signs and blanks ("T-1:00:00", "T 1:00:00") for digits.
bool HasClockShape(const std::string& text) {
  static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const bool fits =
        shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == shape[i];
    if (!fits) return false;
  }
  return true;
}

int64_t DaysFromCivil(int y, unsigned m, unsigned d) {  // proleptic Gregorian, days since 1970-01-01
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int64_t>(era) * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

std::optional<int64_t> ParseClock(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  if (!HasClockShape(text) ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return std::nullopt;
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  SimOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      if (o.dataDir.empty()) return error = "--data-dir needs a folder", std::nullopt;
    } else if (flag == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseUnsigned(v, o.seed))
        return error = "--seed needs a non-negative integer, not '" + v + "'", std::nullopt;
    } else if (flag == "--clock") {
      if (!value(v)) return std::nullopt;
      o.clock = ParseClock(v);
      if (!o.clock) return error = "--clock needs YYYY-MM-DDTHH:MM:SS, not '" + v + "'", std::nullopt;
    } else if (flag == "--network") {
      if (!value(v)) return std::nullopt;
      if (!OneOf(v, {"on", "off"})) return error = "--network needs on or off, not '" + v + "'", std::nullopt;
      o.network = v == "on";
    } else if (flag == "--ads") {
      if (!value(o.ads)) return std::nullopt;
      if (!OneOf(o.ads, {"fill", "nofill", "slow"}))
        return error = "--ads needs fill, nofill or slow, not '" + o.ads + "'", std::nullopt;
    } else if (flag == "--max-levels") {
      if (!value(v)) return std::nullopt;
      uint64_t n = 0;
      if (!ParseUnsigned(v, n) || n == 0 || n > 100000)
        return error = "--max-levels needs a positive integer, not '" + v + "'", std::nullopt;
      o.maxLevels = static_cast<int>(n);
    } else if (flag == "--offers") {
      if (!value(o.offers)) return std::nullopt;
      if (!OneOf(o.offers, {"take", "skip", "mixed"}))
        return error = "--offers needs take, skip or mixed, not '" + o.offers + "'", std::nullopt;
    } else if (flag == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (flag == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (flag == "--trace") {
      if (!value(o.trace)) return std::nullopt;
    } else {
      error = "unknown option '" + flag + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

std::string SimOptions::HelpText() {
  return R"(makeover-sim: plays Makeover headless, by itself or from a scenario script.

usage: makeover-sim [--data-dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--network on|off]
                    [--ads fill|nofill|slow] [--autoplay] [--max-levels N] [--offers take|skip|mixed]
                    [--script FILE] [--screenshot FILE.png] [--trace FILE.jsonl] [--help]

  --data-dir DIR     where the preference database and photos live (default: a fresh temporary folder)
  --seed N           random seed; equal seeds give equal runs (default 1)
  --clock T          the device's local clock at start, then it runs with game time
  --network on|off   network reachability (default on)
  --ads MODE         advertising: fill, nofill or slow (default fill)
  --autoplay         play from wherever the game is until --max-levels levels are won
  --max-levels N     levels to win with --autoplay (default 1)
  --offers POLICY    the bot takes, skips or alternates offered steps (default take)
  --script FILE      run a scenario script (below)
  --screenshot FILE  write what the screen shows at the end, as PNG
  --trace FILE       write a JSON line to FILE whenever the scenes, game state, screens, level or coins change
  --help             this text

Scenario scripts: one command a line, '#' starts a comment; times in seconds of game time;
points in pixels of the 1080 x 1920 reference screen, origin top left.
  wait S                       run the game for S seconds
  tap NAME                     click the active, interactable UI element named NAME (or whose path ends /NAME)
  press X Y | move X Y | release   the finger down, moved, up
  drag X1 Y1 X2 Y2 S           press, move in a straight line over S seconds, release
  play-step [take|skip]        the autoplay bot plays the current step
  play-level [take|skip]       the autoplay bot plays the level to its end
  clock +S | clock -S          move the device's clock
  network on|off               change reachability
  ads fill|nofill|slow         change advertising fill
  screenshot FILE.png          write what the screen shows
  state                        print one line of JSON: loaded_scenes, game_state, screens, level, coins,
                               prefs, ads, analytics (calls since the last state), time_scale, game_time,
                               tool ({"name", "rect": [x, y, w, h], "point": [x, y]} of the current
                               step's tool in reference pixels, null between steps) and audio
                               ({"music": clip or null, "music_volume": 0..1, "tool_loop": clip or null})
  back                         press the back button (Escape in the window)
  relaunch                     end the process state and boot again from scene 0 with the same data folder
  quit                         stop
An unknown command, a missing element or a malformed line stops the script with a one-line message
naming the line, and exit code 2. state and autoplay lines go to standard output; logs to standard error.
)";
}

}  // namespace Host
