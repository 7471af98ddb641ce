// monkey: a seeded, replayable random player over the whole game in the simulator; checks what
// must always hold after every frame. Exit 0 when nothing crashed and no rule broke.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/host/SimSession.h"
#include "tools/endurance/Monkey.h"

int main(int argc, char** argv) {
  double minutes = 3;
  uint64_t seed = 1;
  std::string dataDir;
  CLI::App app{"monkey: taps, drags and presses at random on every screen, with rules checked every frame"};
  app.add_option("--minutes", minutes, "game minutes to play (default 3)");
  app.add_option("--seed", seed, "equal seeds give equal runs (default 1)");
  app.add_option("--data-dir", dataDir, "where the game stores its data (default: a fresh temporary folder)");
  CLI11_PARSE(app, argc, argv);

  Host::SimOptions options;
  options.seed = seed;
  options.dataDir = dataDir;
  Host::SimSession session(options);
  std::string error;
  if (!session.Start(error)) {
    std::cerr << "monkey: " << error << "\n";
    return 2;
  }
  Tools::Monkey monkey(session, seed);
  const std::string broken = monkey.Run(minutes);
  if (!broken.empty()) std::cerr << broken << "\n";
  std::cout << monkey.Summary() << std::endl;
  return broken.empty() ? 0 : 1;
}
