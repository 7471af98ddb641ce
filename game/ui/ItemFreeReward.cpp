#include "game/ui/ItemFreeReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel::UI {

void ItemFreeReward::Init(const RewardEndGame& m) {
  if (txtNumberSpin) txtNumberSpin->text = std::to_string(m.NumberWin);
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data) return;
  bool reached = data->GetUnlockSkin(m.Type, m.Id);
  if (!reached && data->GetNumberWatchVideoSpin() >= m.NumberWin) {
    data->SetUnlockSkin(m.Type, m.Id);  // also equips it
    reached = true;
  }
  const size_t background = reached ? 0 : 1;
  if (imgBg && background < listSprBg.size()) imgBg->sprite = listSprBg[background];
  if (icon) {
    if (data->DataTextureSkin) {
      icon->sprite = data->DataTextureSkin->GetIcon(m.Type, m.Id);
      icon->SetNativeSize();
    }
    icon->gameObject().SetActive(!reached);
  }
  if (Engine::RectTransform* rect = gameObject().rectTransform())
    rect->anchoredPosition = {WidthBar * static_cast<float>(m.NumberWin) / barSpins, 10};
}

}  // namespace Tessel::UI
