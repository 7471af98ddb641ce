#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/host/GameHost.h"
#include "app/host/Scenario.h"
#include "app/host/ScenarioRunner.h"
#include "app/host/SimOptions.h"

namespace Host {

// One simulator run: sets up the outside world from the options, boots the build, then runs
// the script and/or autoplay, and writes the final screenshot.
class SimSession {
 public:
  explicit SimSession(SimOptions options);
  ~SimSession();
  // Takes a script's set-up lines (seed, start clock, settings, prefs) for the boot; they win over
  // the options. Call before Start.
  void SetUp(const std::vector<ScenarioCommand>& script);
  bool Start(std::string& error);
  int Run(const std::vector<ScenarioCommand>& script, std::ostream& out, std::ostream& err);

  GameHost& host() { return *gameHost; }
  ScenarioActions Actions();

 private:
  bool WriteScreenshot(const std::string& file, std::string& why);
  bool OpenTrace(std::string& error);
  void ApplySettings() const;
  void WritePrefs() const;
  void TraceFrame();
  void TracePrefsWrite(Engine::PreferenceStore::WriteStage stage,
                       const Engine::PreferenceStore::WriteRecord& record);

  SimOptions options;
  std::filesystem::path dataDir;
  bool ownsDataDir = false;
  std::vector<ScenarioCommand> setup;
  std::unique_ptr<GameHost> gameHost;
  std::unique_ptr<std::ofstream> trace;
  nlohmann::json traced;  // the last traced value of each watched key
};

}  // namespace Host
