#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/DataRewardLuckyWheel.h"

namespace Tessel::UI {

// One segment label of the lucky wheel: the prize's picture and its amount, kept upright while
// the wheel turns. An item the player owns shows the coins given instead.
class RewardLuckyWheel : public Engine::Component {
 public:
  // Set by designers.
  Engine::Ref<Engine::UiImage> iconReward;
  Engine::Ref<Engine::Text> txtNumberCoin;

  void Init(const DataRewardLuckyWheel& dataLuckyWheel);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void ShowCoins(const Engine::SpritePtr& picture, int amount);

  Engine::Ref<Engine::Transform> transIcon;
  Engine::Ref<Engine::Transform> transText;
};

}  // namespace Tessel::UI
