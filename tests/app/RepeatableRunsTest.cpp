/*
 * Plays one short script in the simulator several times, with the same seed and clock, against a
 * local HTTP server, and expects identical results. Run prepares a fresh data folder, plays the
 * script and gathers the printed states, the traced answers and the remote-configuration calls.
 * Repeated compares the later runs with the first and returns that one, on which the tests check
 * at what game time the fetch was answered or given up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/Scenario.h"
#include "app/host/SimSession.h"
#include "engine/platform/DataFolder.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/support/AnsweredConsent.h"

using namespace Host;

namespace {

// One frame at 60 a second, about 0.0167 s: the most by which a timeout may be noticed late.
constexpr double kRunFrame = 1.0 / 60.0;
// The first run is the reference, so four runs make three comparisons.
constexpr int kRuns = 4;

// What one simulator run showed: its state lines, the outside answers of its trace and the
// remote-configuration lines of its service call log.
struct RunRecord {
  std::vector<nlohmann::json> states;
  std::vector<nlohmann::json> answers;
  std::vector<nlohmann::json> remoteConfig;
};

class RepeatableRunsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(Root());
  }

  // The process id and test name keep tests that run side by side out of each other's folders.
  // Call it only while a test is running, TearDown included, because current_test_info() is null
  // otherwise.
  static std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() /
           ("mk-repeat-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // Keeps the lines whose `key` equals `value`, or all lines if `key` is null. A line without the
  // key reads as null there and is dropped; a file that cannot be opened gives an empty list, and
  // a line that is not JSON throws.
  static std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file, const char* key,
                                               const char* value) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      auto entry = nlohmann::json::parse(line);
      if (!key || entry[key] == value) lines.push_back(std::move(entry));
    }
    return lines;
  }

  // One run of the simulator, seed 5 on a fixed clock, in a fresh installation that reads its
  // remote configuration from `url`.
  RunRecord Run(int index, const std::string& url, double timeout) {
    const auto dir = Root() / std::to_string(index);
    std::filesystem::remove_all(dir);
    TestSupport::SeedAnsweredConsent(dir);
    // Has to follow the seeding: an ofstream creates no folder, and remove_all has just taken this
    // one away.
    std::ofstream(dir / "settings.json")
        << nlohmann::json{{"remote_config_url", url}, {"remote_config_timeout", timeout}}.dump();
    SimOptions options;
    options.dataDir = dir.string();
    options.seed = 5;
    options.clock = 1'767'225'600;  // 2026-01-01
    options.trace = (dir / "trace.jsonl").string();
    std::ostringstream out, err;
    {
      // The inner block ends the session before its trace and call log are read back below.
      SimSession session(options);
      std::string error;
      EXPECT_TRUE(session.Start(error)) << error;
      auto script = ParseScenario("wait 3\nstate\nwait 5\nstate\n", error);
      EXPECT_TRUE(script) << error;
      // ASSERT_TRUE cannot be used in a function that returns a value, so the test goes on after a
      // failed parse and must not dereference an empty script.
      if (script) EXPECT_EQ(session.Run(*script, out, err), 0) << err.str();
    }
    RunRecord record;
    std::istringstream states(out.str());
    for (std::string line; std::getline(states, line);) record.states.push_back(nlohmann::json::parse(line));
    record.answers = JsonLines(dir / "trace.jsonl", "event", "answer");
    record.remoteConfig = JsonLines(dir / "sdk" / "calls.jsonl", "service", "remote_config");
    return record;
  }

  // Runs kRuns times and expects every run to be the first one again; returns the first.
  RunRecord Repeated(const std::string& url, double timeout) {
    const RunRecord first = Run(0, url, timeout);
    // The script asks for the state twice, after 3 and after 8 seconds. Without this check, runs
    // that all printed nothing would count as equal.
    EXPECT_EQ(first.states.size(), 2u);
    for (int i = 1; i < kRuns; ++i) {
      SCOPED_TRACE("run " + std::to_string(i + 1));
      const RunRecord again = Run(i, url, timeout);
      EXPECT_EQ(again.states, first.states);
      EXPECT_EQ(again.answers, first.answers);
      EXPECT_EQ(again.remoteConfig, first.remoteConfig);
    }
    return first;
  }

  // Returns the first match or null. An entry without the field counts as an empty string. The
  // pointer leads into `entries`, which must outlive it.
  static const nlohmann::json* Find(const std::vector<nlohmann::json>& entries, const char* field,
                                    const char* name) {
    for (const auto& entry : entries)
      if (entry.value(field, "") == name) return &entry;
    return nullptr;
  }

  SdkTesting::LocalHttpServer server;
};

TEST_F(RepeatableRunsTest, AFetchIsAnsweredAtTheSameGameTimeInEveryRunHoweverSlowTheServer) {
  server.Serve(R"({"config_time_show_inter": 20, "config_level_start_show_inter_ads": 2})");
  // Well below the 10-second timeout passed to Repeated, so the slow answer still counts as a
  // success.
  server.slowMillis = 2000;
  double answeredAt[2] = {0, 0};
  const char* paths[] = {"/config", "/slow"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(paths[i]);
    const RunRecord run = Repeated(server.Url(paths[i]), 10);
    const nlohmann::json* fetched = Find(run.remoteConfig, "callback", "OnFetchComplete");
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ((*fetched)["status"], "success");
    const nlohmann::json* activated = Find(run.remoteConfig, "callback", "OnActivated");
    ASSERT_NE(activated, nullptr);
    EXPECT_EQ((*activated)["keys"], 2);
    answeredAt[i] = (*fetched)["time"].get<double>();
    const std::string request = "GET " + server.Url(paths[i]);
    const nlohmann::json* traced = Find(run.answers, "event", "answer");
    ASSERT_NE(traced, nullptr);
    // The trace may hold answers to other requests too; the flag makes sure that the checks in the
    // loop ran at least once.
    bool inTrace = false;
    for (const auto& answer : run.answers)
      if (answer["value"]["request"] == request) {
        inTrace = true;
        // Compared exactly, without a tolerance, because both logs should carry the time of the
        // same frame.
        EXPECT_EQ(answer["t"].get<double>(), answeredAt[i]) << "the trace has the answer's frame";
        EXPECT_FALSE(answer["value"]["timed_out"].get<bool>());
      }
    EXPECT_TRUE(inTrace) << request;
  }
  EXPECT_EQ(answeredAt[1], answeredAt[0]) << "a server two seconds slower changes nothing the game sees";
}

TEST_F(RepeatableRunsTest, AServerThatNeverAnswersFailsTheFetchAtItsTimeoutInEveryRun) {
  const double timeout = 1;
  const RunRecord run = Repeated(server.Url("/hold"), timeout);
  const nlohmann::json* asked = Find(run.remoteConfig, "call", "Fetch");
  const nlohmann::json* failed = Find(run.remoteConfig, "callback", "OnFetchComplete");
  ASSERT_NE(asked, nullptr);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ((*failed)["status"], "failure");
  EXPECT_EQ((*failed)["reason"], "error");
  const double waited = (*failed)["time"].get<double>() - (*asked)["time"].get<double>();
  // The small allowance absorbs rounding in the subtraction of the two times. With a timeout of 1
  // the wait must lie between 1 and about 1.0167 seconds.
  EXPECT_GE(waited, timeout - 1e-6);
  EXPECT_LT(waited, timeout + kRunFrame) << "the first frame at the timeout";
  // An assertion rather than an expectation, because back() on an empty vector is undefined.
  ASSERT_FALSE(run.answers.empty());
  EXPECT_TRUE(run.answers.back()["value"]["timed_out"].get<bool>());
}

}  // namespace
