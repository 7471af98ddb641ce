#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace Tessel::UI::Shop {

// One tab of the avatar screen.
class ShopTab : public Engine::Component {
 public:
  Engine::Ref<Engine::UiImage> imgButton;
  std::vector<Engine::SpritePtr> listSprStateTabs;  // 0 = current, 1 = other
  bool IsActive = false;

  void SetActive(bool isActive);
};

}  // namespace Tessel::UI::Shop
