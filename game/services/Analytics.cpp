#include "game/services/Analytics.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/services/GameService.h"
#include "sdk/analytics/IAnalytics.h"
#include "sdk/core/Services.h"

namespace Tessel {

bool Analytics::IsReady() {
  const GameService* service = GameService::Instance();
  return service && service->FirebaseInitialized;
}

void Analytics::LogEventByName(const std::string& name) {
  if (!IsReady()) return;
  Sdk::Services::Analytics().LogEvent(name);
}

void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
  if (!IsReady()) return;
  Sdk::Services::Analytics().SetUserProperty(key, value);
}

void Analytics::LogTapToPlay() { LogEventByName("tap_to_play"); }

void Analytics::LogFirstLogJoystick() {
  if (!IsReady()) return;
  Engine::PreferenceStore* prefs = Engine::World::Current().preferences;
  if (prefs && prefs->GetInt(firstUseJoystick, 0) != 0) return;
  Sdk::Services::Analytics().LogEvent(firstUseJoystick);
  if (prefs) prefs->SetInt(firstUseJoystick, 1);
}

std::string Analytics::LevelWinName(int lvl) {
  // At least three digits after any sign, as a "000" number format writes it.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03lld", std::llabs(static_cast<long long>(lvl)));
  return std::string("level_win_") + (lvl < 0 ? "-" : "") + digits;
}

void Analytics::LogEndGameWin(int lvl) { LogEventByName(LevelWinName(lvl)); }

void Analytics::LogEventWatchVideo(const std::string& name) {
  if (!IsReady()) return;
  Sdk::Services::Analytics().LogEvent("event_watch_video", "watch_video", name);
}

}  // namespace Tessel
