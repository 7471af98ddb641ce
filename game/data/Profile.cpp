#include "game/data/Profile.h"

#include <string>

#include "engine/core/Log.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel {

int Profile::GetGold() const {
  const PlayerDataManager* store = PlayerDataManager::Instance();
  return store ? store->GetGold() : 0;
}

void Profile::AddGold(int goldBonus, std::string_view analytic) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (!store) {
    Engine::Log::Always(Engine::LogLevel::Error, "Coins not saved: there is no PlayerDataManager (" +
                                                     std::to_string(goldBonus) + " from " +
                                                     std::string(analytic) + ")");
    return;
  }
  store->SetGold(goldBonus + store->GetGold());
  store->actionUITop.Invoke(TypeItem::Coin);
}

}  // namespace Tessel
