#include "game/data/Helper.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel::Utilities {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Digits at text[from, from + count), or -1 when any is not a digit.
int Digits(std::string_view text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime) {
  if (stringTimeCheck.empty()) return true;
  const auto stored = ParseDateTime(stringTimeCheck);
  if (!stored) {
    Engine::Log::Always(Engine::LogLevel::Warning, "Stored date-time \"" + std::string(stringTimeCheck) +
                                                       "\" is unreadable; counting a new day");
    return true;
  }
  const int64_t midnight = FloorDiv(*stored, secondsPerDay) * secondsPerDay;
  return LocalNow() - midnight >= secondsPerDay;
}

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
  std::string text = TwoDigits(minute);
  text += isSpaceSpecial ? "M " : ":";
  text += TwoDigits(second);
  if (isSpaceSpecial) text += "S";
  return text;
}

int64_t Helper::LocalNow() { return Engine::DeviceClock::Now() + Engine::DeviceClock::LocalOffset(); }

std::string Helper::LocalNowText() { return FormatDateTime(LocalNow()); }

std::string Helper::FormatDateTime(int64_t localSeconds) {
  using namespace std::chrono;
  const int64_t dayNumber = FloorDiv(localSeconds, secondsPerDay);
  const int64_t secondOfDay = localSeconds - dayNumber * secondsPerDay;
  const year_month_day date{sys_days{days{dayNumber}}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60));
  return text;
}

std::optional<int64_t> Helper::ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;
  const int64_t dayNumber = sys_days{date}.time_since_epoch().count();
  return dayNumber * secondsPerDay + h * 3600 + mi * 60 + s;
}

std::optional<int64_t> Helper::SecondsSince(std::string_view text) {
  const auto stored = ParseDateTime(text);
  if (!stored) return std::nullopt;
  return LocalNow() - *stored;
}

bool Helper::RefillDailyVideoSpins(PlayerDataManager& data) {
  if (!CheckNewDay(data.GetTimeLoginSpinVideo())) return false;
  // Refilled without its time, the spins would be refilled again at the next launch.
  const auto batch = PlayerDataManager::SaveTogether();
  data.SetNumberWatchDailyVideo(data.DataLuckyWheel ? data.DataLuckyWheel->NumberSpinDaily : 0);
  data.SetTimeLoginSpinVideo(LocalNowText());
  return true;
}

}  // namespace Tessel::Utilities
