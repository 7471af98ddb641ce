#pragma once

#include <optional>

#include "game/data/Types.h"

namespace Tessel {

// One slot of the lucky wheel.
class DataRewardLuckyWheel {
 public:
  TypeGift Type = TypeGift::GOLD;
  int IdType = 0;             // item id of a hat, skin or pet slot
  int Amount = 0;             // coins of a coin slot
  int NumberCoinReplace = 0;  // coins given instead when the item is already owned

  // The avatar item kind a hat, skin or pet slot gives; nothing for coins and unused kinds.
  std::optional<TypeEquipment> Equipment() const {
    switch (Type) {
      case TypeGift::HAT:
        return TypeEquipment::Hat;
      case TypeGift::SKIN:
        return TypeEquipment::Skin;
      case TypeGift::PET:
        return TypeEquipment::Pet;
      default:
        return std::nullopt;
    }
  }
};

}  // namespace Tessel
