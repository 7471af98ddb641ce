#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/data/Types.h"

namespace Tessel::UI::Shop {

// One item on a page of the avatar screen: its icon, locked until the player owns it, framed
// while it is worn. A tap wears it (the avatar screen handles the tap).
class ShopItem : public Engine::Component {
 public:
  TypeEquipment type = TypeEquipment::Hat;
  int id = 0;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::UiImage> icon;
  Engine::Ref<Engine::GameObject> objLock;
  Engine::Ref<Engine::GameObject> objEquipped;

  bool IsOwned() const;
  bool IsEquipped() const;
  // Shows the item's icon, lock and frame for the stored ownership and equipment.
  void Refresh();
};

}  // namespace Tessel::UI::Shop
