#pragma once

#include "game/data/Types.h"

namespace Tessel {

// One slot of the lucky wheel.
class DataRewardLuckyWheel {
 public:
  TypeGift Type = TypeGift::GOLD;
  int IdType = 0;             // item id of a hat, skin or pet slot
  int Amount = 0;             // coins of a coin slot
  int NumberCoinReplace = 0;  // coins given instead when the item is already owned
};

}  // namespace Tessel
