// makeover-sim: the game headless, at a fixed 1/60 s step, driven by itself or by a script.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/host/GameHost.h"
#include "app/host/ProcessMemory.h"
#include "app/host/Scenario.h"
#include "app/host/ScenarioRunner.h"
#include "app/host/SimOptions.h"
#include "app/host/SimSession.h"

int main(int argc, char** argv) {
  Host::ProcessMemory::GiveBackLargeBuffers();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // Bad options, an unreadable or malformed script and a failed start all exit with 2; after that
  // the session's own result is the exit code.
  auto options = Host::SimOptions::Parse(args, error);
  if (!options) {
    std::cerr << "makeover-sim: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << Host::SimOptions::HelpText();
    return 0;
  }
  // Stays empty when no script is named, and the session is then run without commands.
  std::vector<Host::ScenarioCommand> script;
  if (!options->script.empty()) {
    // Binary mode hands the parser the file's bytes with line ends unchanged.
    std::ifstream in(options->script, std::ios::binary);
    if (!in) {
      std::cerr << "makeover-sim: cannot read script '" << options->script << "'\n";
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The whole script is parsed before the session is made, so a mistake in its last line is
    // reported before anything runs.
    auto parsed = Host::ParseScenario(text.str(), error);
    if (!parsed) {
      std::cerr << "makeover-sim: " << options->script << ": " << error << "\n";
      return 2;
    }
    script = std::move(*parsed);
  }
  Host::SimSession session(*options);
  // The session sees the script before it starts, and gets it again to run.
  session.SetUp(script);
  if (!session.Start(error)) {
    std::cerr << "makeover-sim: " << error << "\n";
    return 2;
  }
  return session.Run(script, std::cout, std::cerr);
}
