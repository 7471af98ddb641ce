// The desktop game's command line, and what it shares with the simulator's: the same flags
// read the same and are refused with the same one-line message.
#include <gtest/gtest.h>

#include "app/host/SimOptions.h"
#include "app/makeover/DesktopOptions.h"

using Desktop::DesktopOptions;
using Host::SimOptions;

namespace {

// The run that must succeed is asserted before its fields are read, because a refused line yields
// an empty optional and dereferencing that is undefined.
TEST(DesktopOptionsTest, GoodFlagsAreRead) {
  std::string error;
  auto o = DesktopOptions::Parse({"--data-dir", "/tmp/x", "--seed", "42", "--autoplay", "--max-levels", "4",
                                  "--offers", "skip", "--frames", "30", "--screenshot", "a.png"},
                                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->autoplay);
  EXPECT_EQ(o->maxLevels, 4);
  EXPECT_EQ(o->offers, "skip");
  EXPECT_EQ(o->frames, 30);
  EXPECT_EQ(o->screenshot, "a.png");
  EXPECT_FALSE(o->help);
  // Recording gets a line of its own since --record is refused together with --autoplay, which the
  // first line carries.
  auto recording = DesktopOptions::Parse({"--record", "p.txt", "--seed", "3"}, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->record, "p.txt");

  auto defaults = DesktopOptions::Parse({}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->seed, 0u) << "0: the seed comes from the clock";
  EXPECT_EQ(defaults->frames, 0);
  EXPECT_EQ(defaults->maxLevels, 1);
}

TEST(CommandLineTest, BothAppsReadTheSharedFlagsAlike) {
  // Each row goes through both parsers and has to be accepted by both. Its first argument serves
  // as the label in failure messages, so a row may not be empty.
  const std::vector<std::vector<std::string>> lines = {
      {"--seed", "4", "--seed", "5"},  // the last one counts, as it always did
      {"--seed=7", "--max-levels=100000"},
      {"-h"},
      {"--autoplay", "--offers", "mixed", "--data-dir", "relative/folder"},
      {"--first-frame"},
  };
  for (const auto& args : lines) {
    std::string simError, desktopError;
    auto sim = SimOptions::Parse(args, simError);
    auto desktop = DesktopOptions::Parse(args, desktopError);
    ASSERT_TRUE(sim) << args[0] << ": " << simError;
    ASSERT_TRUE(desktop) << args[0] << ": " << desktopError;
    // Without --seed the simulator holds 1 and the desktop 0, so a simulator seed of 1 is mapped
    // to 0 before comparing. A row that passed --seed 1 explicitly would therefore fail here: 1
    // becomes 0 on the left and stays 1 on the right.
    EXPECT_EQ(sim->seed == 1 ? 0 : sim->seed, desktop->seed) << args[0];
    EXPECT_EQ(sim->maxLevels, desktop->maxLevels);
    EXPECT_EQ(sim->offers, desktop->offers);
    EXPECT_EQ(sim->dataDir, desktop->dataDir);
    EXPECT_EQ(sim->help, desktop->help);
    EXPECT_EQ(sim->firstFrame, desktop->firstFrame);
    // Judged by the first argument alone, so a row that tests --first-frame has to begin with it.
    EXPECT_EQ(sim->firstFrame, args[0] == "--first-frame");
  }
  std::string error;
  // The loop shows only that the two parsers agree, which they would also do if both kept the
  // first seed. This pins the value itself: 5, not 4.
  EXPECT_EQ(SimOptions::Parse({"--seed", "4", "--seed", "5"}, error)->seed, 5u);
}

// A command line and the whole error text it must produce. The text is compared for equality, so
// any change of wording or punctuation in a parser has to be made here too.
struct Refusal {
  std::vector<std::string> args;
  std::string message;
};

// An app passed as nullopt is not checked, which lets one table serve a single app. A present
// value is the outcome of that app's parse, as RefusalOf returns it.
void ExpectRefused(const Refusal& r, const std::optional<std::string>& sim,
                   const std::optional<std::string>& desktop) {
  for (const auto& [app, error] : {std::pair{"makeover-sim", sim}, std::pair{"makeover", desktop}}) {
    if (!error) continue;
    EXPECT_EQ(*error, r.message) << app << " " << r.args[0];
  }
}

// The result is engaged in both outcomes, so ExpectRefused does not skip it. A line that parses
// gives "accepted", which equals no message in the tables and so shows up as a readable mismatch.
template <class Options>
std::optional<std::string> RefusalOf(const std::vector<std::string>& args) {
  std::string error;
  if (Options::Parse(args, error)) return "accepted";
  return error;
}

// What both refuse, word for word.
TEST(CommandLineTest, BothAppsRefuseTheSameWithOneLine) {
  // A value beginning with two dashes counts as the next flag, so "--seed --autoplay" lacks a
  // value, while "-3" is taken as the value and refused as a number. 18446744073709551616 is 2^64,
  // one more than a 64-bit seed can hold. 100001 is just past the limit that the shared flags test
  // accepts.
  const Refusal cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"stray"}, "unknown option 'stray' (see --help)"},
      {{"--autoplay", "yes"}, "unknown option 'yes' (see --help)"},
      {{"--autoplay=1"}, "--autoplay takes no value"},
      {{"--seed="}, "--seed needs a value"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "--autoplay"}, "--seed needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a value"},
      {{"--max-levels"}, "--max-levels needs a value"},
      {{"--seed", "-3"}, "--seed needs a non-negative integer, not '-3'"},
      {{"--seed", "12x"}, "--seed needs a non-negative integer, not '12x'"},
      {{"--seed", "18446744073709551616"}, "--seed needs a non-negative integer, not '18446744073709551616'"},
      {{"--max-levels", "0"}, "--max-levels needs an integer from 1 to 100000, not '0'"},
      {{"--max-levels", "100001"}, "--max-levels needs an integer from 1 to 100000, not '100001'"},
      {{"--max-levels", "2.5"}, "--max-levels needs an integer from 1 to 100000, not '2.5'"},
      {{"--offers", "all"}, "--offers needs take, skip or mixed, not 'all'"},
      // What is quoted back stays on the one line.
      {{"--bo\ngus"}, "unknown option '--bo\\ngus' (see --help)"},
      {{"--offers", "a\tb"}, "--offers needs take, skip or mixed, not 'a\\x09b'"},
  };
  for (const auto& c : cases)
    ExpectRefused(c, RefusalOf<SimOptions>(c.args), RefusalOf<DesktopOptions>(c.args));
}

// Each app's own flags, refused by it in the same words, and unknown to the other.
TEST(CommandLineTest, EachAppRefusesItsOwnFlagsAndNotTheOthers) {
  // 2024-02-30 has the right shape but is no date, as that February had 29 days, so the parser
  // must check more than the pattern. The last two rows are desktop flags, which the simulator
  // must not know.
  const Refusal simOnly[] = {
      {{"--clock", "2024-02-30T10:00:00"}, "--clock needs YYYY-MM-DDTHH:MM:SS, not '2024-02-30T10:00:00'"},
      {{"--network", "maybe"}, "--network needs on or off, not 'maybe'"},
      {{"--ads", "lots"}, "--ads needs fill, nofill or slow, not 'lots'"},
      {{"--script"}, "--script needs a value"},
      {{"--frames", "30"}, "unknown option '--frames' (see --help)"},
      {{"--record", "play.txt"}, "unknown option '--record' (see --help)"},
  };
  // The desktop is left out because its answers differ: it accepts "--frames 30", for instance.
  for (const auto& c : simOnly) ExpectRefused(c, RefusalOf<SimOptions>(c.args), std::nullopt);
  // "-1" is read as the value of --frames and fails on its range, while a bare --frames fails
  // earlier for want of a value. In the last row each flag is valid alone, so the refusal can only
  // come from combining them.
  const Refusal desktopOnly[] = {
      {{"--frames", "0"}, "--frames needs a positive integer, not '0'"},
      {{"--frames", "-1"}, "--frames needs a positive integer, not '-1'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--trace", "t.jsonl"}, "unknown option '--trace' (see --help)"},
      {{"--record"}, "--record needs a value"},
      // The bot's moves never pass through the window: there would be nothing to replay.
      {{"--record", "play.txt", "--autoplay"},
       "--record records a play by hand; it cannot be combined with --autoplay"},
  };
  for (const auto& c : desktopOnly) ExpectRefused(c, std::nullopt, RefusalOf<DesktopOptions>(c.args));
}

TEST(CommandLineTest, HelpListsEveryFlag) {
  // Flags are looked up together with their value placeholders, so renaming a placeholder in the
  // help text fails the test just as dropping the flag does.
  const std::string sim = SimOptions::HelpText();
  for (const char* flag :
       {"--data-dir DIR", "--seed N", "--clock YYYY-MM-DDTHH:MM:SS", "--network on|off",
        "--ads fill|nofill|slow", "--autoplay", "--max-levels N", "--offers take|skip|mixed", "--script FILE",
        "--screenshot FILE.png", "--trace FILE.jsonl", "--first-frame", "--help"})
    EXPECT_NE(sim.find(flag), std::string::npos) << flag << " in\n" << sim;
  EXPECT_NE(sim.find("play-level [take|skip]"), std::string::npos) << "and the scenario language";
  const std::string desktop = DesktopOptions::HelpText();
  for (const char* flag :
       {"--data-dir DIR", "--seed N", "--autoplay", "--max-levels N", "--offers take|skip|mixed",
        "--frames N", "--record FILE", "--screenshot FILE.png", "--first-frame", "--help"})
    EXPECT_NE(desktop.find(flag), std::string::npos) << flag << " in\n" << desktop;
}

}  // namespace
