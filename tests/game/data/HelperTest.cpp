#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/data/Helper.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::DeviceClock;
using Engine::LogLevel;
using Utilities::Helper;

// Seconds since the epoch of a calendar time, worked out independently of the code under test.
int64_t Epoch(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  using namespace std::chrono;
  const sys_seconds t = sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
  return t.time_since_epoch().count();
}

constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

class HelperTest : public DataTestWorld {
 protected:
  // Sets the device clock so that local time reads the given calendar time.
  void SetLocalClock(int64_t localEpoch, int64_t offset = 0) {
    DeviceClock::SetLocalOffset(offset);
    DeviceClock::SetFixed(localEpoch - offset);
  }
};

TEST(HelperFormatTimeTest, CountdownTexts) {
  struct Row {
    int minute, second;
    bool isSpaceSpecial;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {5, 7, true, "05M 07S"}, {12, 30, false, "12:30"},  {0, 0, false, "00:00"},  {29, 59, true, "29M 59S"},
      {9, 9, false, "09:09"},  {10, 10, true, "10M 10S"}, {0, 0, true, "00M 00S"}, {120, 5, false, "120:05"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Helper::FormatTime(row.minute, row.second, row.isSpaceSpecial), row.expected)
        << row.minute << ", " << row.second << ", " << row.isSpaceSpecial;
}

TEST_F(HelperTest, ANewDayBeginsAtLocalMidnight) {
  struct Row {
    const char* what;
    int64_t utcNow;
    int64_t offset;
    const char* stored;
    bool expected;
  };
  const std::vector<Row> rows = {
      {"23:59 yesterday, now 00:01", Epoch(2024, 3, 10, 0, 1, 0), 0, "2024-03-09T23:59:00", true},
      {"00:01 today, now 23:59", Epoch(2024, 3, 10, 23, 59, 0), 0, "2024-03-10T00:01:00", false},
      {"exactly one day after midnight", Epoch(2024, 3, 10, 0, 0, 0), 0, "2024-03-09T00:00:00", true},
      {"the last second of the day", Epoch(2024, 3, 9, 23, 59, 59), 0, "2024-03-09T00:00:00", false},
      {"a year boundary", Epoch(2025, 1, 1, 0, 0, 5), 0, "2024-12-31T23:59:59", true},
      {"a leap day", Epoch(2024, 2, 29, 23, 0, 0), 0, "2024-02-29T01:00:00", false},
      {"the clock set back", Epoch(2024, 3, 8, 12, 0, 0), 0, "2024-03-09T10:00:00", false},
      {"the clock set forward", Epoch(2024, 3, 12, 9, 0, 0), 0, "2024-03-09T10:00:00", true},
      // 20:00 UTC is 03:00 the next day seven hours east: the local date decides.
      {"local date east of UTC", Epoch(2024, 3, 9, 20, 0, 0), 7 * hour, "2024-03-09T22:00:00", true},
      {"same instant at UTC", Epoch(2024, 3, 9, 20, 0, 0), 0, "2024-03-09T12:00:00", false},
      {"local date west of UTC", Epoch(2024, 3, 10, 2, 0, 0), -5 * hour, "2024-03-09T08:00:00", false},
  };
  for (const Row& row : rows) {
    DeviceClock::SetLocalOffset(row.offset);
    DeviceClock::SetFixed(row.utcNow);
    EXPECT_EQ(Helper::CheckNewDay(row.stored, false), row.expected) << row.what;
    EXPECT_EQ(Helper::CheckNewDay(row.stored, true), row.expected) << row.what << ", unbiased time";
  }
  EXPECT_TRUE(Helper::CheckNewDay("")) << "nothing stored yet";
  EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(HelperTest, DateTimeTextsAreLocalTimeAndReadBackExactly) {
  SetLocalClock(Epoch(2024, 3, 10, 9, 30, 5), 2 * hour);
  EXPECT_EQ(Helper::LocalNowText(), "2024-03-10T09:30:05");
  EXPECT_EQ(Helper::ParseDateTime(Helper::LocalNowText()), Helper::LocalNow());

  for (int64_t t : {Epoch(1969, 12, 31, 23, 59, 59), Epoch(2000, 2, 29, 0, 0, 0),
                    Epoch(2038, 1, 19, 3, 14, 8), Epoch(2099, 12, 31, 12, 0, 0)})
    EXPECT_EQ(Helper::ParseDateTime(Helper::FormatDateTime(t)), t) << Helper::FormatDateTime(t);
  EXPECT_EQ(Helper::FormatDateTime(Epoch(1969, 12, 31, 23, 59, 59)), "1969-12-31T23:59:59");

  world.time.unscaledTime += 90;  // the set clock runs with the game
  EXPECT_EQ(Helper::SecondsSince("2024-03-10T09:30:05"), 90);
  EXPECT_EQ(Helper::SecondsSince("2024-03-10T09:40:05"), -510) << "a stored time ahead of the clock";
  EXPECT_EQ(Helper::SecondsSince(""), std::nullopt);
}

TEST_F(HelperTest, ADamagedDateTimeCountsAsANewDayAndIsRewritten) {
  SetLocalClock(Epoch(2024, 3, 10, 15, 0, 0));
  auto wheel = std::make_shared<DataLuckyWheel>();
  wheel->NumberSpinDaily = 5;
  data->DataLuckyWheel = wheel;
  const std::vector<std::string> damaged = {
      "garbage",
      "2024-13-01T00:00:00",
      "2024-02-30T10:00:00",
      "2023-02-29T10:00:00",
      "2024-03-10 10:00:00",
      "2024-03-10T24:00:00",
      "2024-03-10T10:60:00",
      "2024-03-10T10:00:61",
      "2024-03-10T10:00",
      "2024-03-10T10:00:00Z",
      "+024-03-10T10:00:00",
      "3/10/2024 10:00:00 AM",
  };
  for (const std::string& text : damaged) {
    const size_t linesBefore = logs.Lines().size();
    EXPECT_TRUE(Helper::CheckNewDay(text)) << text;
    ASSERT_EQ(logs.Lines().size(), linesBefore + 1) << text;
    EXPECT_EQ(logs.Lines().back().level, LogLevel::Warning);
    EXPECT_NE(logs.Lines().back().text.find(text), std::string::npos) << "the message quotes the text";
    EXPECT_EQ(Helper::ParseDateTime(text), std::nullopt) << text;

    data->SetTimeLoginSpinVideo(text);
    data->SetNumberWatchDailyVideo(0);
    EXPECT_TRUE(Helper::RefillDailyVideoSpins(*data)) << text;
    EXPECT_EQ(data->GetTimeLoginSpinVideo(), "2024-03-10T15:00:00") << "rewritten as now";
    EXPECT_EQ(data->GetNumberWatchDailyVideo(), 5);
  }
}

// The lucky wheel's daily allowance over a few days of play.
TEST_F(HelperTest, VideoSpinsAreRefilledOnTheFirstOpeningOfEachDayOnly) {
  SetLocalClock(Epoch(2024, 3, 10, 23, 0, 0), hour);
  auto wheel = std::make_shared<DataLuckyWheel>();
  wheel->NumberSpinDaily = 3;
  data->DataLuckyWheel = wheel;

  EXPECT_TRUE(Helper::RefillDailyVideoSpins(*data)) << "the very first opening counts as a new day";
  EXPECT_EQ(data->GetTimeLoginSpinVideo(), "2024-03-10T23:00:00");
  data->SetNumberWatchDailyVideo(data->GetNumberWatchDailyVideo() - 3);

  DeviceClock::Shift(50 * 60);  // 23:50, same day
  EXPECT_FALSE(Helper::RefillDailyVideoSpins(*data));
  EXPECT_EQ(data->GetNumberWatchDailyVideo(), 0);

  DeviceClock::Shift(-2 * day);  // the clock set back two days
  EXPECT_FALSE(Helper::RefillDailyVideoSpins(*data));
  EXPECT_EQ(data->GetNumberWatchDailyVideo(), 0);

  DeviceClock::Shift(2 * day + 15 * 60);  // 00:05 the next day
  EXPECT_TRUE(Helper::RefillDailyVideoSpins(*data));
  EXPECT_EQ(data->GetNumberWatchDailyVideo(), 3) << "spins left do not carry over; the day's allowance does";
  EXPECT_EQ(data->GetTimeLoginSpinVideo(), "2024-03-11T00:05:00");
  EXPECT_FALSE(Helper::RefillDailyVideoSpins(*data)) << "once per day";
}

TEST(HelperConstantsTest, KeyAndPlacementTexts) {
  EXPECT_EQ(Helper::DataLevel, "DataLevel");
  EXPECT_EQ(Helper::DataTypeSkin, "DataTypeSkin");
  EXPECT_EQ(Helper::DataEquipSkin, "DataEquipSkin");
  EXPECT_EQ(Helper::GOLD, "GOLD");
  EXPECT_EQ(Helper::SoundSetting, "SoundSetting");
  EXPECT_EQ(Helper::MusicSetting, "MusicSetting");
  EXPECT_EQ(Helper::VibrationSetting, "VibrationSetting");
  EXPECT_EQ(Helper::inter_end_game_win, "inter_end_game_win");
  EXPECT_EQ(Helper::video_reward_lucky_wheel, "video_reward_lucky_wheel");
  EXPECT_EQ(Helper::video_reward_x3_gold_end_game, "video_x3_gold_end_game");
}

}  // namespace
}  // namespace Tessel::Testing
