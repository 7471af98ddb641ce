#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/host/Autoplay.h"
#include "app/host/SimSession.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/AnsweredConsent.h"

using namespace Host;

namespace {

class SimSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("mk-sim-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // These scripts start in the lobby: an installation past its first-run consent question.
    TestSupport::SeedAnsweredConsent(dir);
  }
  void TearDown() override {
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }
  int Run(const std::string& text, std::string& err) {
    SimOptions o;
    o.dataDir = dir.string();
    SimSession session(o);
    std::string error;
    if (!session.Start(error)) return err = error, -1;
    auto script = ParseScenario(text, error);
    if (!script) return err = error, -1;
    std::ostringstream errStream;
    const int rc = session.Run(*script, out, errStream);
    err = errStream.str();
    return rc;
  }
  // A session on the test's data folder, booted; null (with the failure reported) if it cannot start.
  std::unique_ptr<SimSession> Started() {
    SimOptions o;
    o.dataDir = dir.string();
    auto session = std::make_unique<SimSession>(o);
    std::string error;
    if (session->Start(error)) return session;
    ADD_FAILURE() << error;
    return nullptr;
  }
  std::vector<nlohmann::json> States() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    return lines;
  }
  std::filesystem::path dir;
  std::ostringstream out;
};

TEST_F(SimSessionTest, ScriptTapsDragsAndReportsState) {
  std::string err;
  const std::string shot = (dir / "shot.png").string();
  ASSERT_EQ(
      Run("wait 0.5\nstate\ntap btnHide\nwait 1\ndrag 850 1650 400 700 0.5\nstate\nscreenshot " + shot + "\n",
          err),
      0)
      << err;
  auto states = States();
  ASSERT_EQ(states.size(), 2u);
  for (const char* key : {"loaded_scenes", "game_state", "screens", "level", "coins", "prefs", "ads",
                          "analytics", "time_scale", "game_time"})
    EXPECT_TRUE(states[0].contains(key)) << key;
  EXPECT_GT(states[1]["game_time"].get<double>(), states[0]["game_time"].get<double>());
  EXPECT_EQ(states[0]["loaded_scenes"].size(), 1u);
  EXPECT_EQ(states[0]["screens"], nlohmann::json::array({"UiMainLobby"}));
  EXPECT_EQ(states[1]["game_state"], "IN_GAME");
  EXPECT_EQ(states[1]["level"]["build_index"], 2);
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST_F(SimSessionTest, MissingElementStopsWithTheLineAndExitCode2) {
  std::string err;
  EXPECT_EQ(Run("wait 0.1\nstate\ntap btnNowhere\nstate\n", err), 2);
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
  EXPECT_EQ(States().size(), 1u) << "nothing after the failing line runs";
}

TEST_F(SimSessionTest, RelaunchBootsAgainFromSceneZero) {
  std::string err;
  ASSERT_EQ(Run("wait 1\nstate\nrelaunch\nstate\nwait 0.5\nstate\n", err), 0) << err;
  auto s = States();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_LT(s[1]["game_time"].get<double>(), s[0]["game_time"].get<double>()) << "a new run starts its clock";
  EXPECT_EQ(s[2]["loaded_scenes"][0]["build_index"], 1);
}

// A player's bug report has the warnings of the run, though the game silences its everyday log.
TEST_F(SimSessionTest, WarningsReachTheLogFileInTheDataFolderWithTheLogSwitchedOff) {
  {
    auto session = Started();
    ASSERT_TRUE(session);
    for (int frame = 0; frame < 900 && Engine::Log::IsEnabled(); ++frame)
      session->host().Step(GameHost::kFrame);
    ASSERT_FALSE(Engine::Log::IsEnabled()) << "the game switches its log off once the main scene is up";
    Engine::Log::Warning("a warning for the bug report");
  }
  EXPECT_TRUE(Engine::Log::File().empty()) << "the file closes with the run";
  std::ifstream in(dir / "makeover.log");
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_NE(kept.str().find("[warning] a warning for the bug report"), std::string::npos) << kept.str();
}

// The window's autoplay: closing the window ends the run at that frame, wherever the bot is,
// and the host's own per-frame hook is kept and restored.
TEST_F(SimSessionTest, ClosingTheWindowEndsAutoplayAtThatFrame) {
  auto started = Started();
  ASSERT_TRUE(started);
  SimSession& session = *started;
  int hostFrames = 0;
  session.host().afterStep = [&] { ++hostFrames; };
  for (const int closeAt : {1, 300, 600}) {  // in the lobby, entering the level, inside it
    int shown = 0;
    bool closed = false;
    std::ostringstream lines;
    std::string why;
    const int64_t before = session.host().world().time.frameCount;
    EXPECT_TRUE(Autoplay::RunInWindow(
        session.host(), 4, "take", lines, why, [&] { return ++shown < closeAt; }, closed))
        << why;
    EXPECT_TRUE(closed);
    EXPECT_EQ(shown, closeAt);
    EXPECT_EQ(session.host().world().time.frameCount - before, closeAt)
        << "no frame is played after the close";
    EXPECT_EQ(lines.str(), "") << "no level is won after the close";
  }
  EXPECT_EQ(hostFrames, 1 + 300 + 600);
  session.host().Step(GameHost::kFrame);
  EXPECT_EQ(hostFrames, 1 + 300 + 600 + 1) << "the host's own hook is back";
}

}  // namespace
