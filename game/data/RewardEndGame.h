#pragma once

#include "game/data/Types.h"

namespace Tessel {

// One spin-count reward under the lucky wheel.
class RewardEndGame {
 public:
  TypeEquipment Type = TypeEquipment::Mask;
  int Id = 0;                 // item id
  int NumberWin = 0;          // wheel spins needed to earn it
  int NumberCoinReplace = 0;  // coins given instead when the item is already owned
};

}  // namespace Tessel
