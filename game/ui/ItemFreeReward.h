#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/RewardEndGame.h"

namespace Tessel::UI {

// One milestone marker on the lucky wheel's spin bar. Preparing it grants its item once the
// total spins have reached the threshold.
class ItemFreeReward : public Engine::Component {
 public:
  static constexpr int barSpins = 10;  // spins that fill the bar

  // Set by designers.
  Engine::Ref<Engine::UiImage> icon;
  Engine::Ref<Engine::Text> txtNumberSpin;
  Engine::Ref<Engine::UiImage> imgBg;
  std::vector<Engine::SpritePtr> listSprBg;  // 0 = reached or owned, 1 = still to reach
  float WidthBar = 755;

  void Init(const RewardEndGame& data);
};

}  // namespace Tessel::UI
