#include "app/host/GameStateSection.h"

#include "app/host/StateReport.h"
#include "game/core/GameFSM.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/TypeName.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UICanvas.h"
#include "sdk/core/CallLog.h"

namespace Host {

namespace {

using namespace Tessel;

nlohmann::json Screens(Engine::World& world) {
  nlohmann::json out = nlohmann::json::array();
  for (auto* screen : world.FindObjectsOfType<UI::UICanvas>())
    if (screen->IsShow()) out.push_back(TypeName::ShortName(typeid(*screen)));
  return out;
}

nlohmann::json Level(const GameManager& game) {
  if (!LevelManager::Instance()) return nullptr;
  nlohmann::json level{{"build_index", game.numLevelNow}, {"type", nullptr}, {"step", 0}};
  const int index = game.numLevelNow - 2;  // level scenes start at build index 2
  if (index >= 0 && index < static_cast<int>(game.numLevelType.size()))
    level["type"] = ToString(game.numLevelType[index]);
  if (auto* store = PlayerDataManager::Instance()) level["step"] = store->GetNumNow();
  return level;
}

void Fill(Engine::World& world, nlohmann::json& j) {
  j["screens"] = Screens(world);
  if (auto* store = PlayerDataManager::Instance()) j["coins"] = store->GetGold();
  GameManager* game = GameManager::Instance();
  if (!game) return;
  const int state = game->GameStateController().GetCurrentState();
  if (state >= 0) j["game_state"] = ToString(static_cast<GameState>(state));
  j["level"] = Level(*game);
}

// What the game asked of the outside services since the last state line.
void FillCalls(Engine::World&, nlohmann::json& j) {
  auto take = [](std::initializer_list<const char*> services) {
    nlohmann::json out = nlohmann::json::array();
    for (const char* service : services)
      for (auto& entry : Sdk::CallLog::Current().TakeNew(service)) out.push_back(std::move(entry));
    return out;
  };
  j["ads"] = take({"ads", "app_open"});
  j["analytics"] = take({"analytics", "attribution"});
}

}  // namespace

void GameStateSection::Install() {
  StateReport::SetGameSection(Fill);
  StateReport::SetCallsSection(FillCalls);
}

}  // namespace Host
