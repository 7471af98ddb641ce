#include "game/ui/ItemBGActor.h"

#include "game/data/PlayerDataManager.h"

namespace Tessel::UI {

namespace {
int ChosenNow(int slot) {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  return data ? data->GetNumChooseNow(slot) : 0;
}
}  // namespace

template <class Pick>
void ItemBGActor::ShowSlots(Pick pick) {
  for (int slot = 0; slot < static_cast<int>(itemBGChoose.size()); ++slot)
    if (ItemBGChoose* choose = itemBGChoose[slot].Get()) choose->TurnOn(pick(slot));
}

void ItemBGActor::Init() { ShowSlots(ChosenNow); }

void ItemBGActor::SetUpUIWin(int numTexture) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data) return;
  for (int slot = 0; slot < static_cast<int>(itemBGChoose.size()); ++slot)
    data->SetNumEnd(numTexture, slot, data->GetNumChooseNow(slot));
}

void ItemBGActor::InitInsta(int numTexture) {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  ShowSlots([&](int slot) { return data ? data->GetNumEnd(numTexture, slot) : 0; });
}

}  // namespace Tessel::UI
