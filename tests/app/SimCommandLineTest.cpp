/*
 * Checks how two kinds of text are read: command-line flags into a SimOptions, and scenario text
 * into a list of ScenarioCommand. Nothing is played here; a parser returns a result that tests
 * false on bad input and leaves the reason in the error string. The accepting tests compare parsed
 * fields with what was written. The refusing ones go through tables of small inputs and look at
 * the shape of the message, not its full wording.
 */
#include <gtest/gtest.h>

#include "app/host/Scenario.h"
#include "app/host/SimOptions.h"

using namespace Host;

namespace {

TEST(SimOptionsTest, GoodFlagsAreRead) {
  std::string error;
  // --autoplay takes no value, so --max-levels straight after it must be read as the next flag and
  // not as its argument.
  auto o =
      SimOptions::Parse({"--data-dir", "/tmp/x",   "--seed", "42",       "--clock",    "2024-12-31T23:59:30",
                         "--network",  "off",      "--ads",  "slow",     "--autoplay", "--max-levels",
                         "3",          "--offers", "mixed",  "--script", "s.txt",      "--screenshot",
                         "a.png",      "--trace",  "t.jsonl"},
                        error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->seed, 42u);
  // The time is read as UTC: 2025 begins at 1735689600 seconds since 1970, and this is 30 seconds
  // less.
  EXPECT_EQ(*o->clock, 1735689570);
  EXPECT_FALSE(o->network);
  EXPECT_EQ(o->ads, "slow");
  EXPECT_TRUE(o->autoplay);
  EXPECT_EQ(o->maxLevels, 3);
  EXPECT_EQ(o->offers, "mixed");
  EXPECT_EQ(o->script, "s.txt");
}

TEST(SimOptionsTest, BadFlagsGiveOneLineErrors) {
  // Two of the dates have the right form but do not exist: February 2024 ends on the 29th,
  // February 2023 on the 28th. The third lacks the T between date and time.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--seed"},
      {"--seed", "-3"},
      {"--seed", "12x"},
      {"--clock", "2024-02-30T10:00:00"},
      {"--clock", "2023-02-29T10:00:00"},
      {"--clock", "2024-01-01 10:00:00"},
      {"--network", "maybe"},
      {"--ads", "lots"},
      {"--max-levels", "0"},
      {"--offers", "all"},
      {"--data-dir", ""},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(SimOptions::Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  std::string error;
  EXPECT_TRUE(SimOptions::Parse({"--clock", "2024-02-29T10:00:00"}, error)) << "a leap day is fine";
}

TEST(ScenarioTest, ParsesEveryCommand) {
  std::string error;
  auto script = ParseScenario(
      "# comment\n"
      "wait 1.5\n"
      "tap btnHide   # trailing comment\n"
      "press 10 20\nmove 30 40\nrelease\n"
      "drag 1 2 3 4 0.5\n"
      "play-step\nplay-level skip\n"
      "clock +3600\nclock -60\n"
      "network off\nads nofill\n"
      "screenshot out.png\nstate\nrelaunch\nquit\n",
      error);
  ASSERT_TRUE(script) << error;
  // Seventeen lines go in and sixteen commands come out, since a comment line yields none.
  ASSERT_EQ(script->size(), 16u);
  EXPECT_EQ((*script)[0].numbers, std::vector<double>{1.5});
  EXPECT_EQ((*script)[1].text, "btnHide");
  EXPECT_EQ((*script)[1].line, 3);
  EXPECT_EQ((*script)[5].numbers.size(), 5u);
  EXPECT_EQ((*script)[7].text, "skip");
  EXPECT_EQ((*script)[8].numbers, std::vector<double>{3600});
  EXPECT_EQ((*script)[9].numbers, std::vector<double>{-60});
}

TEST(ScenarioTest, ReadsARecording) {
  std::string error;
  auto script = ParseScenario(
      "# recorded\n"
      "seed 77\n"
      "clock 2024-12-31T23:59:30\n"
      "settings {\"network\": true, \"note\": \"#1 fan\"}\n"
      "pref Name \"Ann # the first\"\n"
      "pref NumNow 3\npref Volume 0.5\npref \"LevelBonus 3\" 1\npref \"say \\\"hi\\\"\" \"#\"\n"
      "at 1.25 press 540.5 960.25\n"
      "at 1.25 move 541 961 # same frame\n"
      "at 2 release\nat 2 network off\nat 2.5 focus off\nat 3 back\n"
      "focus on\nat 4\nstate\n",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 17u);
  using Verb = ScenarioCommand::Verb;
  const auto& s = *script;
  EXPECT_EQ(s[0].verb, Verb::Seed);
  EXPECT_EQ(s[0].seed, 77u);
  EXPECT_EQ(s[1].verb, Verb::StartClock);
  EXPECT_EQ(s[1].clock, *ParseClock("2024-12-31T23:59:30"));
  EXPECT_EQ(s[2].value["note"], "#1 fan") << "a '#' inside JSON is text, not a comment";
  EXPECT_EQ(s[3].text, "Name");
  EXPECT_EQ(s[3].value, "Ann # the first");
  EXPECT_TRUE(s[4].value.is_number_integer());
  EXPECT_TRUE(s[5].value.is_number_float());
  EXPECT_EQ(s[6].text, "LevelBonus 3") << "a key with a blank, quoted";
  EXPECT_EQ(s[7].text, "say \"hi\"");
  EXPECT_EQ(s[7].value, "#");
  // The set-up is the leading seed, clock, settings and five prefs; the recorded input starts at
  // index 8.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(IsSetup(s[i])) << i;
  EXPECT_EQ(s[8].verb, Verb::Press);
  EXPECT_EQ(s[8].at, 1.25);
  EXPECT_EQ(s[8].numbers, (std::vector<double>{540.5, 960.25}));
  EXPECT_EQ(s[9].verb, Verb::Move);
  EXPECT_EQ(s[11].text, "off");
  EXPECT_EQ(s[12].verb, Verb::Focus);
  EXPECT_EQ(s[13].verb, Verb::Back);
  // -1 marks a command with no time of its own. It cannot be mistaken for a written one, as "at
  // -1" is refused.
  EXPECT_EQ(s[14].at, -1) << "focus without at";
  EXPECT_EQ(s[15].verb, Verb::At);
  EXPECT_EQ(s[15].numbers, std::vector<double>{4});
  EXPECT_FALSE(IsSetup(s[16]));
}

TEST(ScenarioTest, MalformedLinesNameTheirLine) {
  // The line is counted in the text, not in commands: in "\n\ntap\n" the two blank lines count and
  // the answer is 3. The last three scripts have well-formed lines but put set-up after a command
  // that is not set-up, and the late set-up line is the one named.
  struct Case {
    const char* script;
    int line;
  } cases[] = {
      {"wait 1\njump 3\n", 2},
      {"wait\n", 1},
      {"wait -1\n", 1},
      {"wait abc\n", 1},
      {"\n\ntap\n", 3},
      {"tap a b\n", 1},
      {"press 1\n", 1},
      {"drag 1 2 3 4\n", 1},
      {"play-step maybe\n", 1},
      {"clock 60\n", 1},
      {"network up\n", 1},
      {"ads full\n", 1},
      {"state now\n", 1},
      {"wait nan\n", 1},
      // A recording's lines: timed inputs and the set-up at the head.
      {"at\n", 1},
      {"at -1\n", 1},
      {"at x press 1 2\n", 1},
      {"at 1 tap btnHide\n", 1},
      {"at 1 wait 2\n", 1},
      {"at 1 at 2 release\n", 1},
      {"at 1 press 1\n", 1},
      {"focus\n", 1},
      {"focus maybe\n", 1},
      {"seed\n", 1},
      {"seed -4\n", 1},
      {"seed 4 5\n", 1},
      {"clock 2024-02-30T10:00:00\n", 1},
      {"settings [1]\n", 1},
      {"settings {\"a\":\n", 1},
      {"pref NumNow\n", 1},
      {"pref NumNow [3]\n", 1},
      {"pref NumNow 3000000000\n", 1},
      {"pref\n", 1},
      {"pref \"LevelBonus 3 1\n", 1},
      {"pref \"\" 1\n", 1},
      {"wait 1\nseed 3\n", 2},
      {"at 0.5\npref NumNow 2\n", 2},
      {"seed 3\nstate\nclock 2024-01-01T00:00:00\n", 3},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScenario(c.script, error)) << c.script;
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << error;
  }
}

}  // namespace
