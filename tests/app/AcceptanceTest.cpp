// Runs the shared acceptance scenarios through the simulator, as they are run against every
// build, and checks what each one's comments say must hold.
#include <gtest/gtest.h>

#ifdef MAKEOVER_ACCEPTANCE_DIR

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/host/SimSession.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/AnsweredConsent.h"

namespace {

struct ScenarioRun {
  int exitCode = -1;
  std::vector<nlohmann::json> states;
  std::string errors;
};

std::string ReadScenario(const std::string& file) {
  std::ifstream in(std::filesystem::path(MAKEOVER_ACCEPTANCE_DIR) / file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AnswersConsent(const std::vector<Host::ScenarioCommand>& script) {
  return std::any_of(script.begin(), script.end(), [](const Host::ScenarioCommand& c) {
    return c.verb == Host::ScenarioCommand::Verb::Tap && c.text == "btnAgree";
  });
}

// A fresh install asks for consent before anything else. Scenarios written before the consent
// popup existed expect the lobby straight after boot, so one that never taps btnAgree runs as an
// installation that answered it on an earlier run; one that taps it runs as a fresh install.
ScenarioRun RunScenarioText(const std::string& text, const std::filesystem::path& workDir) {
  ScenarioRun run;
  std::string error;
  auto script = Host::ParseScenario(text, error);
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
    if (!AnswersConsent(*script)) TestSupport::SeedAnsweredConsent(options.dataDir);
    Host::SimSession session(options);
    if (session.Start(error)) {
      std::ostringstream out, err;
      run.exitCode = session.Run(*script, out, err);
      run.errors = err.str();
      std::istringstream lines(out.str());
      for (std::string l; std::getline(lines, l);) run.states.push_back(nlohmann::json::parse(l));
    } else {
      run.errors = error;
    }
  }
  std::filesystem::current_path(previous);
  Engine::DataFolder::SetOverride({});
  return run;
}

ScenarioRun RunScenario(const std::string& file, const std::filesystem::path& workDir) {
  return RunScenarioText(ReadScenario(file), workDir);
}

std::vector<std::string> Screens(const nlohmann::json& state) {
  return state["screens"].get<std::vector<std::string>>();
}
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

// What lobby-roundtrip.txt says must hold, in either form.
void ExpectLobbyRoundTrip(const ScenarioRun& run) {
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

TEST_F(AcceptanceTest, LobbyRoundTrip) { ExpectLobbyRoundTrip(RunScenario("lobby-roundtrip.txt", work)); }

// The form the scenarios take once they answer the consent popup themselves: a fresh install,
// the player agrees and waits out the loading screen.
TEST_F(AcceptanceTest, LobbyRoundTripAnsweringConsentOnAFreshInstall) {
  ScenarioRun run = RunScenarioText("tap btnAgree\nwait 5\n" + ReadScenario("lobby-roundtrip.txt"), work);
  ExpectLobbyRoundTrip(run);
  ASSERT_FALSE(run.states.empty());
  EXPECT_EQ(run.states[0]["prefs"].value("agreeGDPR", 0), 1);
  EXPECT_EQ(run.states[0]["loaded_scenes"][0]["name"], "Main") << "the loading screen's scene is gone";
}

TEST_F(AcceptanceTest, StateAndScreenshot) {
  ScenarioRun run = RunScenario("state-and-screenshot.txt", work);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.states.size(), 2u);
  for (const char* key : {"loaded_scenes", "game_state", "screens", "level", "coins", "prefs", "ads",
                          "analytics", "time_scale", "game_time"})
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

#else

// Without the scenarios beside the checkout the suite says so, rather than passing in silence.
TEST(AcceptanceTest, ScenariosArePresent) {
  GTEST_SKIP() << "the shared acceptance scenarios are missing: no folder " << MAKEOVER_ACCEPTANCE_MISSING
               << "; none of them ran";
}

#endif
