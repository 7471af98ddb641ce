/*
 * Plays short seeded monkey runs on a simulator session with its own data folder and checks what
 * they report. One test runs the same seed twice and compares the figures; the parameterised one
 * breaks a rule on purpose and looks for that rule in the message. Both go through RunMonkey,
 * which afterwards removes the folder and resets the process-wide settings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Reachability.h"
#include "tools/endurance/Monkey.h"

namespace {

struct MonkeyRun {
  std::string broken;
  Tools::Monkey::Figures figures;
};

MonkeyRun RunMonkey(uint64_t seed, double minutes,
                    const std::function<void(Host::SimSession&)>& sabotage = {}) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("mk-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
  std::filesystem::remove_all(dir);
  MonkeyRun run;
  {
    Host::SimOptions options;
    options.seed = seed;
    options.dataDir = dir.string();
    Host::SimSession session(options);
    std::string error;
    if (!session.Start(error)) ADD_FAILURE() << error;
    // After Start, so the world exists, and before the first step, so the very first frame check
    // already meets the broken rule.
    if (sabotage) sabotage(session);
    Tools::Monkey monkey(session, seed);
    run.broken = monkey.Run(minutes);
    // Copied out here because the monkey and its session end with this block, before the folder
    // they use is removed.
    run.figures = monkey.figures();
  }
  // A run can end with the network switched off, while a new Monkey assumes it starts on.
  Engine::Reachability::SetReachable(true);
  Engine::DataFolder::SetOverride({});
  std::filesystem::remove_all(dir);
  return run;
}

TEST(Monkey, ASeedPlaysTheSameRunAgainAndKeepsEveryRule) {
  const MonkeyRun first = RunMonkey(7, 1.5);
  const MonkeyRun again = RunMonkey(7, 1.5);
  EXPECT_EQ(first.broken, "");
  EXPECT_EQ(again.figures.frames, first.figures.frames);
  EXPECT_EQ(again.figures.taps, first.figures.taps);
  EXPECT_EQ(again.figures.screens, first.figures.screens);
  EXPECT_GT(first.figures.taps, 0);
  EXPECT_GE(first.figures.screens.size(), 2u);
}

struct Sabotage {
  const char* name;
  std::function<void(Host::SimSession&)> apply;
  const char* rule;  // words of the message that names it
};

class MonkeyRules : public ::testing::TestWithParam<Sabotage> {};

TEST_P(MonkeyRules, ABrokenRuleStopsTheRunWithItsFrameAndSeed) {
  const MonkeyRun run = RunMonkey(11, 0.5, GetParam().apply);
  EXPECT_NE(run.broken.find(GetParam().rule), std::string::npos) << run.broken;
  // AfterFrame counts the frame before it checks the rules, so a rule broken before the first step
  // is reported at frame 1, not 0.
  EXPECT_NE(run.broken.find("at frame 1 (seed 11"), std::string::npos) << run.broken;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonkeyRules,
    ::testing::Values(Sabotage{"TimeLeftSlowed",
                               [](Host::SimSession& s) { s.host().world().time.timeScale = 0.5f; },
                               "with no pause in force"},
                      Sabotage{"CoinsBelowZero",
                               // Through the store: the player data may not be up yet right after the boot.
                               [](Host::SimSession& s) { s.host().world().preferences->SetInt("GOLD", -3); },
                               "coins are negative"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
