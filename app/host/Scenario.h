#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Host {

// One parsed line of a scenario script.
struct ScenarioCommand {
  enum class Verb {
    Wait,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    PlayStep,
    PlayLevel,
    Clock,
    Network,
    Ads,
    Screenshot,
    State,
    Back,
    Relaunch,
    Quit,
    Focus,
    Reload,
    At,  // "at T" alone: run the game until game time T
    // Set-up, before the first other command: how the run boots.
    Seed,
    StartClock,
    Settings,
    Pref,
  };
  Verb verb;
  int line = 0;
  std::vector<double> numbers;  // wait S; press/move X Y; drag X1 Y1 X2 Y2 S; clock ±S; at T
  std::string
      text;  // tap NAME; screenshot FILE; take|skip; on|off; fill|nofill|slow; settings JSON; pref KEY
  // "at T COMMAND": the command's input reaches the frame that starts at game time T, and the
  // command runs no frame of its own, so several inputs can share one frame. Negative: no "at".
  double at = -1;
  uint64_t seed = 0;     // seed N
  int64_t clock = 0;     // clock YYYY-MM-DDTHH:MM:SS, seconds since the epoch
  nlohmann::json value;  // settings JSON (an object); pref KEY JSON (a number or a text)
};

// Parses a whole script. On the first bad line returns nullopt and sets error to
// "line N: ..." naming the line.
std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& source, std::string& error);

// The set-up lines at a script's head (seed, start clock, settings, prefs); the rest runs later.
bool IsSetup(const ScenarioCommand& command);

}  // namespace Host
