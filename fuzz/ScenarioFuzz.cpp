// The simulator's scenario language: any text either parses into commands that keep the
// language's shape or is refused with a message naming its line.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/host/Scenario.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Verb = Host::ScenarioCommand::Verb;

size_t NumbersOf(Verb verb) {
  switch (verb) {
    case Verb::Wait:
    case Verb::Clock:
    case Verb::At:  // at T
      return 1;
    case Verb::Press:
    case Verb::Move:
      return 2;
    case Verb::Drag:
      return 5;
    default:
      return 0;
  }
}

void CheckCommand(const Host::ScenarioCommand& command, int previousLine) {
  Fuzz::Check(command.line > previousLine, "commands keep the order of their lines");
  Fuzz::Check(command.numbers.size() == NumbersOf(command.verb), "each command has its count of numbers");
  for (double number : command.numbers) Fuzz::Check(std::isfinite(number), "numbers are finite");
  if (command.verb == Verb::Wait || command.verb == Verb::Drag)
    Fuzz::Check(command.numbers.back() >= 0, "durations are not negative");
  // A settings document and a saved key are texts of their own, blanks and '#' included.
  if (command.verb != Verb::Settings && command.verb != Verb::Pref)
    Fuzz::Check(command.text.find_first_of(" \t\n#") == std::string::npos,
                "a word holds no blank or comment");
  Fuzz::Check(command.at == -1 || (std::isfinite(command.at) && command.at >= 0),
              "an input's game time is not negative");
  if (command.verb == Verb::Tap || command.verb == Verb::Screenshot)
    Fuzz::Check(!command.text.empty(), "tap and screenshot name something");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto commands = Host::ParseScenario(source, error);
  if (!commands) {
    Fuzz::Check(error.starts_with("line "), "a refused script names the line");
    return 0;
  }
  int line = 0;
  for (const auto& command : *commands) {
    CheckCommand(command, line);
    line = command.line;
  }
  return 0;
}
