// The promotion server for demos and manual tests:
//   promo-server --port N [--root DIR] [--delay S] [--fail-rate P] [--remote-config FILE]
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "tools/promo-server/PromoServer.h"

namespace {
// std::signal takes a plain function that cannot capture anything, so the handler finds the server
// through this pointer.
PromoTools::PromoServer* running = nullptr;
void OnSignal(int) {
  if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  PromoTools::PromoServer::Options options;
  CLI::App app{"Serves the cross-promotion document and its creatives on 127.0.0.1."};
  // Required, yet 0 is accepted and leaves the choice of port to the system.
  app.add_option("--port", options.port, "port to listen on (0: any free port)")->required();
  app.add_option(
      "--root", options.root,
      "folder with promotion.json and creatives/ (default: the sample data built beside the server)");
  app.add_option("--delay", options.delaySeconds, "seconds every answer waits")
      ->check(CLI::Range(0.0, 600.0));
  // The same scale that the server compares its random draws with: 0.25 fails about one answer in
  // four.
  app.add_option("--fail-rate", options.failRate, "share of answers that fail with HTTP 503")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--remote-config", options.remoteConfig,
                 "remote-configuration document served at /remote-config")
      ->check(CLI::ExistingFile);
  app.add_option("--seed", options.seed, "seed of the failures");
  // Returns from main here on a bad option or on --help, before any server exists.
  CLI11_PARSE(app, argc, argv);

  PromoTools::PromoServer server(options);
  // Set before the handlers are installed, so a signal arriving early already finds the server.
  running = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::string error;
  // Said before serving, so a script can wait for this line.
  std::printf("promo-server: serving %s on http://127.0.0.1:%d\n",
              (options.root.empty() ? PromoTools::PromoServer::SampleRoot() : options.root).c_str(),
              options.port);
  // Output to a pipe is buffered, and Run blocks, so without the flush a waiting script would not
  // see the line.
  std::fflush(stdout);
  if (!server.Run(error)) {
    std::fprintf(stderr, "promo-server: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
