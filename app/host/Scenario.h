#pragma once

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
    Quit
  };
  Verb verb;
  int line = 0;
  std::vector<double> numbers;  // wait S; press/move X Y; drag X1 Y1 X2 Y2 S; clock ±S
  std::string text;             // tap NAME; screenshot FILE; take|skip; on|off; fill|nofill|slow
};

// Parses a whole script. On the first bad line returns nullopt and sets error to
// "line N: ..." naming the line.
std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& source, std::string& error);

}  // namespace Host
