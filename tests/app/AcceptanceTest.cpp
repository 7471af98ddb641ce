// Runs the shared acceptance scenarios through the simulator, as they are run against every
// build, and checks what each one's comments say must hold.
#include <gtest/gtest.h>

#ifdef MAKEOVER_ACCEPTANCE_DIR

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/host/SimSession.h"
#include "engine/platform/DataFolder.h"

namespace {

struct ScenarioRun {
  int exitCode = -1;
  std::vector<nlohmann::json> states;
  std::string errors;
};

ScenarioRun RunScenario(const std::string& file, const std::filesystem::path& workDir) {
  ScenarioRun run;
  std::ifstream in(std::filesystem::path(MAKEOVER_ACCEPTANCE_DIR) / file);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = Host::ParseScenario(text.str(), error);
  if (!script) {
    run.errors = error;
    return run;
  }
  const auto previous = std::filesystem::current_path();
  std::filesystem::create_directories(workDir);
  std::filesystem::current_path(workDir);  // scripts write their screenshots beside them
  {
    Host::SimOptions options;
    options.dataDir = (workDir / "data").string();
    Host::SimSession session(options);
    if (session.Start(error)) {
      std::ostringstream out, err;
      run.exitCode = session.Run(*script, out, err);
      run.errors = err.str();
      std::istringstream lines(out.str());
      for (std::string l; std::getline(lines, l);) run.states.push_back(nlohmann::json::parse(l));
    }
  }
  std::filesystem::current_path(previous);
  Engine::DataFolder::SetOverride({});
  return run;
}

std::vector<std::string> Screens(const nlohmann::json& state) { return state["screens"].get<std::vector<std::string>>(); }
bool Shows(const nlohmann::json& state, const std::string& screen) {
  auto s = Screens(state);
  return std::find(s.begin(), s.end(), screen) != s.end();
}

class AcceptanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = std::filesystem::temp_directory_path() / ("mk-accept-" + std::to_string(::getpid()));
    std::filesystem::remove_all(work);
  }
  void TearDown() override { std::filesystem::remove_all(work); }
  std::filesystem::path work;
};

TEST_F(AcceptanceTest, LobbyRoundTrip) {
  ScenarioRun run = RunScenario("lobby-roundtrip.txt", work);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.states.size(), 3u);
  const auto& lobby = run.states[0];
  EXPECT_TRUE(Shows(lobby, "UiMainLobby"));
  EXPECT_EQ(lobby["coins"], 0);
  EXPECT_EQ(lobby["prefs"].value("NumLevel", 2), 2);
  const auto& level = run.states[1];
  EXPECT_EQ(level["level"]["build_index"], 2);
  EXPECT_EQ(level["game_state"], "IN_GAME");
  EXPECT_FALSE(Shows(level, "UiMainLobby"));
  const auto& back = run.states[2];
  EXPECT_TRUE(Shows(back, "UiMainLobby"));
  EXPECT_EQ(back["loaded_scenes"].size(), 1u);
}

TEST_F(AcceptanceTest, StateAndScreenshot) {
  ScenarioRun run = RunScenario("state-and-screenshot.txt", work);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.states.size(), 2u);
  for (const char* key : {"loaded_scenes", "game_state", "screens", "level", "coins", "prefs", "ads", "analytics",
                          "time_scale", "game_time"})
    EXPECT_TRUE(run.states[0].contains(key)) << key;
  EXPECT_GT(run.states[1]["game_time"].get<double>(), run.states[0]["game_time"].get<double>());
  EXPECT_TRUE(std::filesystem::exists(work / "shot.png"));
}

// Every scenario in the folder runs to its end, including ones added after these checks.
TEST_F(AcceptanceTest, EveryScenarioRunsToItsEnd) {
  for (const auto& entry : std::filesystem::directory_iterator(MAKEOVER_ACCEPTANCE_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    ScenarioRun run = RunScenario(entry.path().filename().string(), work / entry.path().stem());
    EXPECT_EQ(run.exitCode, 0) << entry.path().filename() << ": " << run.errors;
  }
}

}  // namespace

#endif
