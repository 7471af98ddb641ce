/*
 * Plays whole sessions of the game in the test process and judges them by what they print. A
 * script is parsed and run by a SimSession on a throwaway data folder, its state commands append
 * JSON lines to the fixture's out, and States() turns those back into objects to compare in order.
 * Tests that step frames or hook into them keep the session from Started() and work on its host.
 * The folder and out both outlive a run, so a test that runs twice and wants a fresh start must
 * reset the two itself.
 */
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
    // Process id and test name together keep the folders of tests running at the same time apart.
    dir = std::filesystem::temp_directory_path() /
          ("mk-sim-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // These scripts start in the lobby: an installation past its first-run consent question.
    TestSupport::SeedAnsweredConsent(dir);
  }
  void TearDown() override {
    // The override is emptied before the folder is deleted, so that what runs next is not pointed
    // at a path that is gone.
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }
  // Plays text on a new session and returns its exit code, with the session's error output in err.
  // -1 means that the session did not start or the text did not parse, and err then has that
  // reason. out is not emptied, so a second call adds its lines after the first's.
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
  // A line that is not JSON makes parse throw and fails the test, so a session may print nothing
  // else to out.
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

// What the start-up benchmark reads: one line once the first frame is drawn, and nothing after.
TEST_F(SimSessionTest, FirstFrameSaysWhenItWasDrawnAndQuits) {
  SimOptions o;
  o.dataDir = dir.string();
  // Autoplay is on and the script below asks for a state line, yet a single line must come out:
  // the first-frame mode has to win over both.
  o.firstFrame = true;
  o.autoplay = true;
  SimSession session(o);
  std::string error;
  ASSERT_TRUE(session.Start(error)) << error;
  std::ostringstream errStream;
  EXPECT_EQ(session.Run(*ParseScenario("state\n", error), out, errStream), 0) << errStream.str();
  const auto lines = States();
  ASSERT_EQ(lines.size(), 1u) << out.str();
  ASSERT_TRUE(lines[0]["first_frame_ms"].is_number()) << out.str();
  EXPECT_GT(lines[0]["first_frame_ms"].get<double>(), 0);
  EXPECT_GT(lines[0]["peak_rss_mb"].get<double>(), 1);
  EXPECT_EQ(session.host().world().time.frameCount, 2) << "only the two frames of boot, no script, no bot";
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
  // The first state is read after a wait of one second, the second straight after the relaunch
  // with no wait.
  EXPECT_LT(s[1]["game_time"].get<double>(), s[0]["game_time"].get<double>()) << "a new run starts its clock";
  EXPECT_EQ(s[2]["loaded_scenes"][0]["build_index"], 1);
}

// A player's bug report has the warnings of the run, though the game silences its everyday log.
TEST_F(SimSessionTest, WarningsReachTheLogFileInTheDataFolderWithTheLogSwitchedOff) {
  {
    // The session lives in an inner block because the log file is closed when it is destroyed, and
    // the file is read after that.
    auto session = Started();
    ASSERT_TRUE(session);
    // The log goes off some frames after boot. The bound of 900 lets a log that stays on fail the
    // assertion below instead of looping for ever.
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
  // The three runs share one session, so each goes on from where the one before was closed.
  for (const int closeAt : {1, 300, 600}) {  // in the lobby, entering the level, inside it
    int shown = 0;
    bool closed = false;
    std::ostringstream lines;
    std::string why;
    const int64_t before = session.host().world().time.frameCount;
    // The callback answers false to close the window: with closeAt 1 its first call gives 1 < 1,
    // and the run ends after one frame. A close is no failure, so the result stays true and closed
    // reports it.
    EXPECT_TRUE(Autoplay::RunInWindow(
        session.host(), 4, "take", lines, why, [&] { return ++shown < closeAt; }, closed))
        << why;
    EXPECT_TRUE(closed);
    EXPECT_EQ(shown, closeAt);
    EXPECT_EQ(session.host().world().time.frameCount - before, closeAt)
        << "no frame is played after the close";
    EXPECT_EQ(lines.str(), "") << "no level is won after the close";
  }
  // The host's hook has to fire during autoplay too, for 901 frames over the three runs.
  EXPECT_EQ(hostFrames, 1 + 300 + 600);
  session.host().Step(GameHost::kFrame);
  EXPECT_EQ(hostFrames, 1 + 300 + 600 + 1) << "the host's own hook is back";
}

TEST_F(SimSessionTest, LobbyMusicPlaysFromTheFirstBootAndFadesForTheLevel) {
  std::string err;
  ASSERT_EQ(Run("wait 2\nstate\ntap btnHide\nwait 3\nstate\ntap BtnHome\nwait 2\nstate\n", err), 0) << err;
  auto s = States();
  ASSERT_EQ(s.size(), 3u);
  for (const auto& line : s) ASSERT_TRUE(line["audio"].is_object()) << line.dump();
  ASSERT_TRUE(s[0]["audio"]["music"].is_string()) << "the lobby has its music before any level was played";
  // rfind at position 0 tests for a prefix, so whatever follows AudiosLobby in the name is
  // accepted.
  EXPECT_EQ(s[0]["audio"]["music"].get<std::string>().rfind("AudiosLobby", 0), 0u) << s[0]["audio"];
  EXPECT_FLOAT_EQ(s[0]["audio"]["music_volume"].get<float>(), 1);
  EXPECT_TRUE(s[1]["audio"]["music"].is_null()) << "the lobby music fades out when a level starts";
  EXPECT_TRUE(s[2]["audio"]["music"].is_string()) << "and comes back with Home";
}

TEST_F(SimSessionTest, ToolIsReportedWhereItIsDrawnAndNullBetweenSteps) {
  // Both runs below begin with these steps, so the second finds the tool where the first reported
  // it.
  const std::string toStep1 =
      "wait 0.5\ntap btnHide\nwait 3\nstate\ntap btnFakeNext\ntap btnFakeNext\n"
      "tap btnFakeNext\nwait 3\nstate\n";
  std::string err;
  ASSERT_EQ(Run(toStep1, err), 0) << err;
  auto s = States();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(s[0]["tool"].is_null()) << "the conversation has no tool";
  // A copy and not a reference: s is replaced after the second run, and these values are still
  // needed then.
  const nlohmann::json tool = s[1]["tool"];
  ASSERT_TRUE(tool.is_object()) << s[1].dump();
  EXPECT_FALSE(tool["name"].get<std::string>().empty());
  ASSERT_EQ(tool["rect"].size(), 4u);
  ASSERT_EQ(tool["point"].size(), 2u);
  const float x = tool["rect"][0], y = tool["rect"][1], w = tool["rect"][2], h = tool["rect"][3];
  EXPECT_GT(w, 50);
  EXPECT_GT(h, 50);
  // Overlapping the 1080 by 1920 screen is enough; the tool may hang over an edge.
  EXPECT_TRUE(x < 1080 && x + w > 0 && y < 1920 && y + h > 0) << "at rest the tool shows on the screen";

  // Grabbed where the report says it is drawn, it follows the finger in script pixels (y down).
  const int cx = static_cast<int>(x + w / 2), cy = static_cast<int>(y + h / 2);
  // The second run must meet the same first level, so the saved data goes and the consent answer
  // is put back. out is emptied so that s[2] is the state after the move and not a line mixed up
  // with the first run's.
  std::filesystem::remove_all(dir);
  TestSupport::SeedAnsweredConsent(dir);
  out.str("");
  // The waits let frames run between press, move and report. A box at 400, 1000 of 200 by 300
  // would be pressed at 500 1150 and moved to 400 1000.
  const std::string grab = "press " + std::to_string(cx) + " " + std::to_string(cy) + "\nwait 0.1\nmove " +
                           std::to_string(cx - 100) + " " + std::to_string(cy - 150) + "\nwait 0.1\nstate\n";
  ASSERT_EQ(Run(toStep1 + grab, err), 0) << err;
  s = States();
  ASSERT_EQ(s.size(), 3u);
  ASSERT_TRUE(s[2]["tool"].is_object());
  EXPECT_EQ(s[2]["tool"]["name"], tool["name"]);
  // The tool may tilt in the hand, so its box moves about as far; its working point exactly so.
  const nlohmann::json& moved = s[2]["tool"]["rect"];
  // Middles are compared and not corners, as a tilt changes the width and height of the box.
  EXPECT_NEAR(moved[0].get<float>() + moved[2].get<float>() / 2, cx - 100, 40);
  EXPECT_NEAR(moved[1].get<float>() + moved[3].get<float>() / 2, cy - 150, 40);
  EXPECT_NEAR(s[2]["tool"]["point"][0].get<float>(), tool["point"][0].get<float>() - 100, 2);
  EXPECT_NEAR(s[2]["tool"]["point"][1].get<float>(), tool["point"][1].get<float>() - 150, 2);
}

TEST_F(SimSessionTest, BackClosesTheFrontScreenAndPausesALevelWithTheSettings) {
  std::string err;
  // The fourth back opens a screen instead of closing one, and the wait after it runs while
  // time_scale is 0. That wait still has to end, so it cannot be measured on the scaled game
  // clock.
  ASSERT_EQ(Run("wait 0.5\nback\nstate\n"                          // lobby: nothing
                "tap btnLevel\nwait 0.5\nback\nwait 0.2\nstate\n"  // the level list closes
                "tap btnInsta\nwait 0.5\nback\nwait 0.2\nstate\n"  // the photo feed closes
                "tap btnHide\nwait 3\nback\nwait 0.5\nstate\n"     // a level: settings, paused
                "back\nwait 0.5\nstate\n",                         // settings close, time runs
                err),
            0)
      << err;
  auto s = States();
  ASSERT_EQ(s.size(), 5u);
  // Looks through the whole list, since other screens may be open beside the one asked for.
  auto shows = [](const nlohmann::json& line, const char* screen) {
    for (const auto& name : line["screens"])
      if (name == screen) return true;
    return false;
  };
  EXPECT_EQ(s[0]["screens"], nlohmann::json::array({"UiMainLobby"}));
  EXPECT_FALSE(shows(s[1], "UILevelMakeUp"));
  EXPECT_TRUE(shows(s[1], "UiMainLobby"));
  EXPECT_FALSE(shows(s[2], "UIInsta"));
  EXPECT_TRUE(shows(s[3], "UISetting"));
  // A paused level is told by its time scale; the game state stays IN_GAME.
  EXPECT_EQ(s[3]["time_scale"], 0);
  EXPECT_EQ(s[3]["game_state"], "IN_GAME");
  EXPECT_FALSE(shows(s[4], "UISetting"));
  EXPECT_EQ(s[4]["time_scale"], 1);
}

TEST_F(SimSessionTest, BackIsAScenarioCommandWithoutArguments) {
  std::string error;
  EXPECT_TRUE(ParseScenario("back\n", error)) << error;
  EXPECT_FALSE(ParseScenario("back now\n", error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

}  // namespace
