#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel {
class PlayerDataManager;
}

namespace Tessel::Utilities {

// The game's day clock, the countdown text and a few shared key and placement names. There is
// no server time: timed rules compare the device's local clock with a stored date-time text.
// Date-time texts are local time as "YYYY-MM-DDTHH:MM:SS".
class Helper {
 public:
  // Preference keys.
  static constexpr std::string_view DataLevel = "DataLevel";
  static constexpr std::string_view DataTypeSkin = "DataTypeSkin";
  static constexpr std::string_view DataEquipSkin = "DataEquipSkin";
  static constexpr std::string_view GOLD = "GOLD";
  static constexpr std::string_view SoundSetting = "SoundSetting";
  static constexpr std::string_view MusicSetting = "MusicSetting";
  static constexpr std::string_view VibrationSetting = "VibrationSetting";
  // Advertisement placements (the replay-by-video placement has no "reward" in it).
  static constexpr std::string_view inter_end_game_win = "inter_end_game_win";
  static constexpr std::string_view video_reward_lucky_wheel = "video_reward_lucky_wheel";
  static constexpr std::string_view video_reward_x3_gold_end_game = "video_x3_gold_end_game";

  static constexpr int64_t secondsPerDay = 86400;

  // Whether a new local calendar day has begun since `stringTimeCheck`. An empty text is a new
  // day; so is an unreadable one (reported). Setting the clock back never makes a new day.
  // `isUnbiasedTime` has no effect.
  static bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime = false);

  // Countdown text: "05M 07S" when isSpaceSpecial, else "05:07".
  static std::string FormatTime(int minute, int second, bool isSpaceSpecial);

  // The device's local time in seconds since 1970-01-01T00:00:00 local.
  static int64_t LocalNow();
  static std::string LocalNowText();
  static std::string FormatDateTime(int64_t localSeconds);
  // Local seconds of a date-time text; nothing when the text is not one.
  static std::optional<int64_t> ParseDateTime(std::string_view text);
  // Seconds from the stored time to now (negative when the clock was set back); nothing when
  // the text is empty or unreadable.
  static std::optional<int64_t> SecondsSince(std::string_view text);

  // The lucky wheel's daily refill: on a new day since "TimeLoginSpinVideo", the video spins
  // left become NumberSpinDaily and the refill time becomes now. True when it refilled.
  static bool RefillDailyVideoSpins(PlayerDataManager& data);
};

}  // namespace Tessel::Utilities
