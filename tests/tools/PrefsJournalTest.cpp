/*
 * Feeds PrefsJournal with write records and compares its verdict with what a preference file is
 * found to hold. The table cases build the records by hand: start values, trace lines, the values
 * found, and a flag for whether that counts as a loss. A further test gives it sequences it must
 * refuse. The last one plays a scenario in the simulator, reads the trace of that run and checks
 * the journal against the reopened file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/host/SimSession.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/AnsweredConsent.h"
#include "tools/endurance/PrefsJournal.h"

using Tools::PrefsJournal;
using json = nlohmann::json;

namespace {

// Has the fields Apply looks for: `set` must be an object and `deleted` an array, so both are
// present even when a case leaves them empty.
json Starting(json set, json deleted = json::array(), bool deletesAll = false) {
  return {
      {"t", 1.0},
      {"event", "prefs_write"},
      {"value", {{"stage", "starting"}, {"set", set}, {"deleted", deleted}, {"deletes_all", deletesAll}}}};
}
json Ended(const char* stage) {
  return {{"t", 1.0}, {"event", "prefs_write"}, {"value", {{"stage", stage}}}};
}

// Numbers keep the kind they are written in: 1 parses as an integer and 1.0 as a float, which the
// KindChanged case depends on.
PrefsJournal::Values Parsed(const char* text) {
  PrefsJournal::Values values;
  const json parsed = json::parse(text);
  for (const auto& [key, value] : parsed.items()) values[key] = value;
  return values;
}

struct JournalCase {
  const char* name;
  const char* start;  // what the file held before the run
  std::vector<json> lines;
  const char* found;  // what a fresh open finds
  bool lost;
};

class PrefsJournalCases : public ::testing::TestWithParam<JournalCase> {};

TEST_P(PrefsJournalCases, TellsALossFromWhatAKillMayLeave) {
  const JournalCase& c = GetParam();
  PrefsJournal journal(Parsed(c.start));
  for (const json& line : c.lines) ASSERT_TRUE(journal.Read(line)) << line;
  EXPECT_EQ(!journal.Check(Parsed(c.found)).empty(), c.lost);
}

const json coins = {{"coins", 5}};
// Two keys in one write, so that a half-applied batch can be told from a whole one.
const json pair = {{"coins", 7}, {"level", 3}};

// A write still under way allows two outcomes, all or nothing. In HalfABatch the start is coins 1,
// level 1 and the write makes them 7 and 3; finding 7 and 1 matches neither, so it is a loss,
// while WholeBatch finds 7 and 3 and passes. After `committed` only the new values pass, after
// `failed` only the old.
INSTANTIATE_TEST_SUITE_P(
    Kills, PrefsJournalCases,
    ::testing::Values(
        JournalCase{"CommittedKept", "{}", {Starting(coins), Ended("committed")}, R"({"coins":5})", false},
        JournalCase{"CommittedLost", "{}", {Starting(coins), Ended("committed")}, "{}", true},
        JournalCase{"OlderValueBack",
                    R"({"coins":1})",
                    {Starting(coins), Ended("committed")},
                    R"({"coins":1})",
                    true},
        JournalCase{"UnderWayNotYetIn", R"({"coins":1})", {Starting(coins)}, R"({"coins":1})", false},
        JournalCase{"UnderWayAlreadyIn", R"({"coins":1})", {Starting(coins)}, R"({"coins":5})", false},
        JournalCase{
            "HalfABatch", R"({"coins":1,"level":1})", {Starting(pair)}, R"({"coins":7,"level":1})", true},
        JournalCase{
            "WholeBatch", R"({"coins":1,"level":1})", {Starting(pair)}, R"({"coins":7,"level":3})", false},
        JournalCase{"FailedWriteLeavesTheOld",
                    R"({"coins":1})",
                    {Starting(coins), Ended("failed")},
                    R"({"coins":1})",
                    false},
        JournalCase{"FailedWriteFoundAnyway",
                    R"({"coins":1})",
                    {Starting(coins), Ended("failed")},
                    R"({"coins":5})",
                    true},
        JournalCase{"DeletedStaysDeleted",
                    R"({"coins":1})",
                    {Starting(json::object(), json::array({"coins"})), Ended("committed")},
                    R"({"coins":1})",
                    true},
        JournalCase{"DeleteAllThenSet",
                    R"({"coins":1,"name":"a"})",
                    {Starting({{"level", 2}}, json::array(), true), Ended("committed")},
                    R"({"level":2})",
                    false},
        JournalCase{"UnwrittenKeyAppears", "{}", {}, R"({"coins":1})", true},
        JournalCase{"KindChanged", R"({"volume":1})", {}, R"({"volume":1.0})", true},
        JournalCase{"OtherEventsPassedOver",
                    R"({"coins":1})",
                    {json{{"t", 0}, {"event", "screens"}, {"value", json::array()}}},
                    R"({"coins":1})",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsJournal, RefusesLinesOutOfOrder) {
  // An end with no start, a second start before the first has ended, and an end with an unknown
  // stage.
  for (const std::vector<json>& lines : std::vector<std::vector<json>>{
           {Ended("committed")}, {Starting(coins), Starting(coins)}, {Starting(coins), Ended("kept")}}) {
    PrefsJournal journal;
    bool read = true;
    for (const json& line : lines) read = read && journal.Read(line);
    EXPECT_FALSE(read) << json(lines);
  }
}

// The real chain: a store's watcher, the simulator's trace, a fresh open after the run.
TEST(PrefsJournal, TraceOfARunTellsWhatTheFileHoldsAfterARelaunch) {
  const auto dir = std::filesystem::temp_directory_path() / ("mk-journal-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  TestSupport::SeedAnsweredConsent(dir);
  // Read after the seeding, so anything that stored counts as the starting state, and closed again
  // before the simulator runs on the folder.
  const PrefsJournal::Values before = [&] {
    auto store = Engine::PreferenceStore::Open(dir / "prefs.sqlite");
    return PrefsJournal::ValuesOf(store->All());
  }();
  {
    Host::SimOptions options;
    options.dataDir = dir.string();
    options.trace = (dir / "trace.jsonl").string();
    Host::SimSession session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    auto script = Host::ParseScenario("wait 1\ntap btnHide\nwait 2\nplay-level\nrelaunch\nwait 2\n", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out, err;
    ASSERT_EQ(session.Run(*script, out, err), 0) << err.str();
  }
  Engine::DataFolder::SetOverride({});
  PrefsJournal journal(before);
  std::ifstream trace(dir / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) ASSERT_TRUE(journal.Read(json::parse(line))) << line;
  // Without a committed write the comparisons below would prove nothing about the trace.
  EXPECT_GT(journal.Committed(), 0);
  auto store = Engine::PreferenceStore::Open(dir / "prefs.sqlite");
  const PrefsJournal::Values after = PrefsJournal::ValuesOf(store->All());
  // The file must have changed, or a journal that ignored every write would pass the next check
  // too.
  EXPECT_NE(json(after), json(before));
  EXPECT_EQ(journal.Check(after), std::vector<std::string>{});
  store.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
