#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/host/SimSession.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"
#include "game/ui/PopupGDPR.h"

namespace Bench {

using Host::GameHost;

// A simulator run on a fresh data folder of an installation that answered the consent popup,
// standing in the first level at its conversation (or just booted).
class LevelRun {
 public:
  // enterLevel: taps the lobby's play button and waits for the first level's controller.
  explicit LevelRun(const std::string& name, bool enterLevel = true)
      : dir(std::filesystem::temp_directory_path() /
            ("mk-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Engine::DataFolder::SetOverride(dir);
    {
      auto store = Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile());
      store->SetInt(Tessel::UI::PopupGDPR::kShowKey, 1);
      store->SetInt(Tessel::UI::PopupGDPR::kAgreeKey, 1);
    }
    Host::SimOptions options;
    options.dataDir = dir.string();
    session = std::make_unique<Host::SimSession>(options);
    std::string error;
    ok = session->Start(error);
    if (!enterLevel) return;
    ok = ok && RunUntil(30, [] { return Engine::EventSystem::Current().FindClickable("btnHide"); });
    if (ok) {
      Engine::EventSystem::Current().FindClickable("btnHide")->Click();
      ok = RunUntil(15, [] { return Controller() != nullptr; });
    }
  }
  ~LevelRun() {
    session.reset();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }

  static Tessel::LevelController* Controller() {
    const Tessel::LevelManager* level = Tessel::LevelManager::Instance();
    return level ? level->levelController.Get() : nullptr;
  }
  bool RunUntil(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += GameHost::kFrame) {
      if (done()) return true;
      host().Step(GameHost::kFrame);
    }
    return done();
  }
  GameHost& host() { return session->host(); }

  std::filesystem::path dir;
  std::unique_ptr<Host::SimSession> session;
  bool ok = false;
};

}  // namespace Bench
