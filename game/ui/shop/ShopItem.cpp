/*
 * Draws an item's state from the player data store, asking it again at each Refresh and keeping no
 * copy.
 */
#include "game/ui/shop/ShopItem.h"

#include "game/data/PlayerDataManager.h"

namespace Tessel::UI::Shop {

namespace {
constexpr float lockedAlpha = 0.45f;
}

bool ShopItem::IsOwned() const {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  // Without a data store the item counts as not owned, so Refresh shows it locked and unframed.
  return data && data->GetUnlockSkin(type, id);
}

bool ShopItem::IsEquipped() const {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  return data && data->GetIdEquipSkin(type) == id;
}

void ShopItem::Refresh() {
  const bool owned = IsOwned();
  if (Engine::UiImage* picture = icon.Get()) picture->color.a = owned ? 1 : lockedAlpha;
  if (Engine::GameObject* lock = objLock.Get()) lock->SetActive(!owned);
  if (Engine::GameObject* frame = objEquipped.Get()) frame->SetActive(owned && IsEquipped());
}

}  // namespace Tessel::UI::Shop
