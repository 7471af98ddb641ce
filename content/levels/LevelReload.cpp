#include "content/levels/LevelReload.h"

#include "content/Assets.h"
#include "content/levels/LevelData.h"
#include "content/levels/LevelTable.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/ui/PopupDialogCanvas.h"

namespace Content {

std::string LevelReload::Reload() {
  Tessel::GameManager* game = Tessel::GameManager::Instance();
  const int index = game ? game->numLevelNow - LevelTable::firstLevelIndex : -1;
  const std::vector<std::string> names = LevelTable::DataNames();
  if (!game || !game->LevelManager() || index < 0 || index >= static_cast<int>(names.size())) {
    const std::string why = "F5 reloads the level being played; no level is";
    Engine::Log::Always(Engine::LogLevel::Warning, why);
    return why;
  }
  try {
    LevelData::Load(names[index]);  // refused here, the running level stays
  } catch (const LevelDataError& e) {
    Engine::Log::Always(Engine::LogLevel::Error, e.what());
    if (auto* popup = Tessel::UI::PopupDialogCanvas::Instance()) popup->Show(e.what());
    return e.what();
  }
  Assets::Art().Clear();
  // The saved step ("NumNow") makes the fresh scene resume where the player is.
  game->LoadChooseLevel(game->numLevelNow - 1);
  Engine::Log::Always(Engine::LogLevel::Info, "level " + names[index] + " reloaded from its file");
  return "";
}

}  // namespace Content
