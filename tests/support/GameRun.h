#pragma once

// Driving a simulator run as a test does: stepping it until something holds, and from the lobby
// into a level.
#include <gtest/gtest.h>

#include <functional>

#include "app/host/GameHost.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"

namespace TestSupport {

// The start-up's loading screen over the lobby is gone by then.
constexpr double kLobbySeconds = 8;

// Steps the game a fixed frame at a time until `done` holds or `seconds` of game time are used up.
inline bool RunUntil(Host::GameHost& host, double seconds, const std::function<bool()>& done) {
  for (double t = 0; t < seconds; t += Host::GameHost::kFrame) {
    if (done()) return true;
    host.Step(Host::GameHost::kFrame);
  }
  return done();
}

// The level being played, if any.
inline Tessel::LevelController* CurrentLevel() {
  const Tessel::LevelManager* level = Tessel::LevelManager::Instance();
  return level ? level->levelController.Get() : nullptr;
}

// From a boot to the lobby, once its loading screen has gone, then straight into level `number`
// (1 is the first) until its controller is up. A fatal failure when either does not come.
inline void EnterLevel(Host::GameHost& host, int number) {
  ASSERT_TRUE(RunUntil(host, 20, [&] {
    return host.world().time.unscaledTime >= kLobbySeconds &&
           Engine::EventSystem::Current().FindClickable("btnHide") != nullptr;
  })) << "the lobby";
  Tessel::GameManager::Instance()->LoadChooseLevel(number);
  ASSERT_TRUE(RunUntil(host, 15, [] { return CurrentLevel() != nullptr; })) << "level " << number;
}

}  // namespace TestSupport
