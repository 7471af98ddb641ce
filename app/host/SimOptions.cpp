#include "app/host/SimOptions.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "app/host/CommandLine.h"

namespace Host {

namespace {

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

// The scenario language, after the generated option list.
constexpr const char* kScenarioHelp =
    R"(Scenario scripts: one command a line, '#' starts a comment; times in seconds of game time;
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
                               step's tool in reference pixels, null between steps), audio
                               ({"music": clip or null, "music_volume": 0..1, "tool_loop": clip or null})
                               and promotion (the cross-promotion tiles on show: {"name", "creative":
                               "Image"|"Video", "source": "server"|"cache"|"default"}; default is
                               the game's icon shown for a creative that cannot be decoded)
  back                         press the back button (Escape in the window)
  focus on|off                 the window gains or loses focus (off: the app goes to the background)
  reload                       read the level being played again from its file and art and restart it
                               at its step (F5 in the window); a file with an error is shown on screen
  relaunch                     end the process state and boot again from scene 0 with the same data folder
  quit                         stop
  at T                         run the game until game time T (seconds since the boot, as state's game_time)
  at T COMMAND                 press, move, release, network, focus, back or reload at game time T: the
                               input reaches the frame that starts then and runs no frame of its own, so
                               several can share a frame; a T already past stops the script
Set-up, before every other command (makeover --record writes them); they win over the flags:
  seed N                       random seed
  clock YYYY-MM-DDTHH:MM:SS    the device's local clock at start
  settings JSON                machine settings (one JSON object on the line), over settings.json's
  pref KEY JSON                a saved value (a number or a "text"); with any pref line the store
                               holds just these at start. On these two lines '#' is text, not a comment
An unknown command, a missing element or a malformed line stops the script with a one-line message
naming the line, and exit code 2. state and autoplay lines go to standard output; logs to standard error.
)";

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

void SimOptions::AddTo(CommandLine& line) {
  AddShared(line, "where the preference database, photos and log live (default: a fresh temporary folder)",
            "random seed; equal seeds give equal runs (default 1)");
  line.Option("--clock", "YYYY-MM-DDTHH:MM:SS",
              "the device's local clock at start, then it runs with game time",
              [this](const std::string& value) -> std::string {
                clock = ParseClock(value);
                return clock ? "" : "needs YYYY-MM-DDTHH:MM:SS, not '" + value + "'";
              });
  line.Option("--network", "on|off", "network reachability (default on)", [this](const std::string& value) {
    std::string word;
    std::string why = CommandLine::Choice(word, {"on", "off"})(value);
    if (why.empty()) network = word == "on";
    return why;
  });
  line.Option("--ads", "fill|nofill|slow", "advertising: fill, nofill or slow (default fill)",
              CommandLine::Choice(ads, {"fill", "nofill", "slow"}));
  line.Option("--script", "FILE", "run a scenario script (below)", CommandLine::Text(script));
  line.Option(
      "--trace", "FILE.jsonl",
      "write a JSON line to FILE whenever the scenes, game state, screens, level or coins change, "
      "for each outside answer (HTTP, platform check) with its request and game time, and around each "
      "preference write (what it sets and deletes, then whether it was committed)",
      CommandLine::Text(trace));
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  return CommandLine::Read<SimOptions>("makeover-sim", args, error);
}

std::string SimOptions::HelpText() {
  return CommandLine::HelpOf<SimOptions>(
      "makeover-sim", "makeover-sim: plays Makeover headless, by itself or from a scenario script.",
      kScenarioHelp);
}

}  // namespace Host
