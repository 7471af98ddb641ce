#pragma once

#include "engine/core/Component.h"
#include "game/data/Types.h"

namespace Tessel::UI::Shop {

// Base of the dressers: dressing a figure, and changing one kind of item on it.
class SkinChanger : public Engine::Component {
 public:
  virtual void Init() = 0;
  virtual void Change(TypeEquipment typeEquipment, int id) = 0;
};

}  // namespace Tessel::UI::Shop
