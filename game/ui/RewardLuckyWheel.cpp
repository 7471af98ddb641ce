#include "game/ui/RewardLuckyWheel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel::UI {

void RewardLuckyWheel::Start() {
  if (iconReward) transIcon = &iconReward->transform();
  if (txtNumberCoin) transText = &txtNumberCoin->transform();
}

void RewardLuckyWheel::LateUpdate() {
  // After the frame's tweens, so the label never shows tilted.
  if (Engine::Transform* icon = transIcon.Get()) icon->SetRotationZ(0);
  if (Engine::Transform* text = transText.Get()) text->SetRotationZ(0);
}

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& p) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data || !data->DataTexture || !data->DataTextureSkin) return;
  if (txtNumberCoin) txtNumberCoin->gameObject().SetActive(true);
  if (iconReward) iconReward->preserveAspect = true;
  if (p.Type == TypeGift::GOLD) return ShowCoins(data->DataTexture->IconCoinLuckyWheel, p.Amount);
  const auto type = p.Equipment();
  if (!type) return;  // left as designed
  if (data->GetUnlockSkin(*type, p.IdType)) {
    // The hat slot shows the wheel's own coin; skins and pets the plain one.
    const auto& coin =
        *type == TypeEquipment::Hat ? data->DataTexture->IconCoinLuckyWheel : data->DataTexture->IconCoin;
    return ShowCoins(coin, p.NumberCoinReplace);
  }
  if (iconReward) iconReward->sprite = data->DataTextureSkin->GetIcon(*type, p.IdType);
  if (txtNumberCoin) txtNumberCoin->gameObject().SetActive(false);
}

void RewardLuckyWheel::ShowCoins(const Engine::SpritePtr& picture, int amount) {
  if (iconReward) iconReward->sprite = picture;
  if (txtNumberCoin) txtNumberCoin->text = std::to_string(amount);
}

}  // namespace Tessel::UI
