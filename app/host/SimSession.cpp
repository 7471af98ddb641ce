#include "app/host/SimSession.h"

#include <cstdlib>
#include <ostream>

#include "app/host/Autoplay.h"
#include "app/host/FrameTools.h"
#include "app/host/GameStateSection.h"
#include "app/host/StateReport.h"
#include "app/host/bot/AutoplayBot.h"
#include "content/Build.h"
#include "content/levels/LevelReload.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/DeviceClock.h"

namespace Host {

SimSession::SimSession(SimOptions o) : options(std::move(o)) {}

SimSession::~SimSession() {
  gameHost.reset();
  if (ownsDataDir) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
}

void SimSession::SetUp(const std::vector<ScenarioCommand>& script) {
  using Verb = ScenarioCommand::Verb;
  for (const auto& c : script) {
    if (!IsSetup(c)) break;
    setup.push_back(c);
    if (c.verb == Verb::Seed) options.seed = c.seed;
    if (c.verb == Verb::StartClock) options.clock = c.clock;
  }
}

void SimSession::ApplySettings() const {
  for (const auto& c : setup)
    if (c.verb == ScenarioCommand::Verb::Settings)
      for (const auto& [key, value] : c.value.items()) Engine::Settings::Set(key, value);
}

// A script's prefs are the whole store the run starts from.
void SimSession::WritePrefs() const {
  std::unique_ptr<Engine::PreferenceStore> store;
  for (const auto& c : setup) {
    if (c.verb != ScenarioCommand::Verb::Pref) continue;
    if (!store) {
      store = Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile());
      store->DeleteAll();
    }
    if (c.value.is_string())
      store->SetString(c.text, c.value.get<std::string>());
    else if (c.value.is_number_integer())
      store->SetInt(c.text, c.value.get<int>());
    else
      store->SetFloat(c.text, c.value.get<float>());
  }
}

bool SimSession::Start(std::string& error) {
  std::error_code ec;
  if (options.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "makeover-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot create a temporary data folder";
      return false;
    }
    dataDir = pattern;
    ownsDataDir = true;
  } else {
    dataDir = std::filesystem::absolute(options.dataDir, ec);
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
      error = "cannot use data folder '" + options.dataDir + "'";
      return false;
    }
  }
  GameHost::Config config;
  config.dataDir = dataDir;
  config.seed = options.seed;
  config.install = Content::InstallBuild;
  gameHost = std::make_unique<GameHost>(std::move(config));

  Engine::Settings::Reset();
  Content::LoadBuildSettings();
  GameHost::UseDataFolder(dataDir);
  Engine::Settings::LoadDefault();
  Engine::Reachability::SetReachable(options.network);
  Engine::Settings::Set("ads", options.ads);
  ApplySettings();
  Engine::UrlOpener::SetHeadless(true);
  if (options.clock) {
    Engine::DeviceClock::SetLocalOffset(0);  // the given clock is the local time
    Engine::DeviceClock::SetFixed(*options.clock);
  }
  if (!options.trace.empty() && !OpenTrace(error)) return false;
  AutoplayBot::Install();
  GameStateSection::Install();
  WritePrefs();
  gameHost->Boot();
  return true;
}

bool SimSession::OpenTrace(std::string& error) {
  trace = std::make_unique<std::ofstream>(options.trace, std::ios::trunc);
  if (!*trace) {
    error = "cannot write trace file '" + options.trace + "'";
    return false;
  }
  gameHost->afterStep = [this] { TraceFrame(); };
  gameHost->onAnswer = [this](const Engine::AnswerQueue::Delivered& answer) {
    const nlohmann::json value{
        {"request", answer.what}, {"asked", answer.askedAt}, {"timed_out", answer.timedOut}};
    *trace << nlohmann::json{{"t", answer.at}, {"event", "answer"}, {"value", value}}.dump() << '\n';
  };
  gameHost->onPrefsWrite = [this](auto stage, const auto& record) { TracePrefsWrite(stage, record); };
  return true;
}

// Each write as it starts, with what it carries, and again when it is committed or failed;
// flushed at once, so a killed run's trace still tells what the file must hold.
void SimSession::TracePrefsWrite(Engine::PreferenceStore::WriteStage stage,
                                 const Engine::PreferenceStore::WriteRecord& record) {
  using Stage = Engine::PreferenceStore::WriteStage;
  nlohmann::json value{{"stage", stage == Stage::Starting    ? "starting"
                                 : stage == Stage::Committed ? "committed"
                                                             : "failed"}};
  if (stage == Stage::Starting) {
    value["set"] = StateReport::EntriesJson(record.set);
    value["deleted"] = record.deleted;
    value["deletes_all"] = record.deletesAll;
  }
  // The store writes while a world is torn down, when there is no game time to stamp.
  const nlohmann::json at =
      gameHost->running() ? nlohmann::json(gameHost->world().time.unscaledTime) : nullptr;
  *trace << nlohmann::json{{"t", at}, {"event", "prefs_write"}, {"value", value}}.dump() << std::endl;
}

// One line whenever a watched part of the state changes: the scenes, the game state, the shown
// screens and the level, stamped with the simulator's clock.
void SimSession::TraceFrame() {
  const nlohmann::json state = StateReport::Build(gameHost->world(), gameHost->prefs(), false);
  for (const char* key : {"loaded_scenes", "game_state", "screens", "level", "coins"}) {
    if (traced.contains(key) && traced[key] == state[key]) continue;
    traced[key] = state[key];
    *trace << nlohmann::json{{"t", state["game_time"]}, {"event", key}, {"value", state[key]}}.dump() << '\n';
  }
}

ScenarioActions SimSession::Actions() {
  ScenarioActions a;
  a.tap = [this](const std::string& name, std::string& why) {
    return FrameTools::Tap(host().world(), name, why);
  };
  a.screenshot = [this](const std::string& file, std::string& why) { return WriteScreenshot(file, why); };
  a.play = [this](const std::string& policy, bool wholeLevel, std::string& why) {
    if (!Autoplay::player()) {
      why = "this build has no autoplay bot";
      return false;
    }
    return Autoplay::player()(host(), policy, wholeLevel, why);
  };
  a.network = [](bool on) { Engine::Reachability::SetReachable(on); };
  a.ads = [](const std::string& mode) { Engine::Settings::Set("ads", mode); };
  a.reload = [] {
    if (Content::LevelReload::Reload().empty()) FrameTools::ForgetRasters();
  };
  return a;
}

bool SimSession::WriteScreenshot(const std::string& file, std::string& why) {
  return FrameTools::Screenshot(*gameHost, file, why);
}

int SimSession::Run(const std::vector<ScenarioCommand>& script, std::ostream& out, std::ostream& err) {
  std::string error;
  if (options.firstFrame) {
    FrameTools::DrawOffscreen(*gameHost);
    out << FrameTools::FirstFrameLine() << std::endl;
    return 0;
  }
  if (!script.empty()) {
    ScenarioRunner runner(*gameHost, Actions(), out);
    if (runner.Run(script, error) != 0) {
      err << "makeover-sim: " << options.script << ": " << error << "\n";
      return 2;
    }
  }
  if (options.autoplay) {
    if (!Autoplay::runner()) {
      err << "makeover-sim: this build has no autoplay bot\n";
      return 2;
    }
    if (!Autoplay::runner()(*gameHost, options.maxLevels, options.offers, out, error)) {
      err << "makeover-sim: autoplay: " << error << "\n";
      return 1;
    }
  }
  if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot, error)) {
    err << "makeover-sim: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace Host
