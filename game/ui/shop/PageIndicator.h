#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Tessel::UI::Shop {

// One page dot of the avatar screen.
class PageIndicator : public Engine::Component {
 public:
  std::vector<Engine::SpritePtr> listSprTab;  // 0 = current, 1 = other

  void SetCurrent(bool isCurrent);
};

}  // namespace Tessel::UI::Shop
