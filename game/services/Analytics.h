#pragma once

#include <string>

namespace Tessel {

// The game's analytics events. Nothing is sent (or queued) until the service start-up has
// found analytics usable; the once-only events remember in the preference store that they went.
class Analytics {
 public:
  // Preference key (and event) of the first tool sound of the installation.
  static constexpr const char* firstUseJoystick = "first_use_joystik";

  static void LogEventByName(const std::string& name);
  static void SetUserProperty(const std::string& key, const std::string& value);
  static void LogTapToPlay();
  static void LogFirstLogJoystick();
  // "level_win_007" for 7; more digits stay: "level_win_1234".
  static void LogEndGameWin(int lvl);
  static void LogEventWatchVideo(const std::string& name);

  static std::string LevelWinName(int lvl);

 private:
  static bool IsReady();
};

}  // namespace Tessel
