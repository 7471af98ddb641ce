#pragma once

#include <vector>

#include "game/data/DataRewardLuckyWheel.h"
#include "game/data/RewardEndGame.h"

namespace Tessel {

// The lucky wheel's prizes and allowances.
class DataLuckyWheel {
 public:
  int NumberSpinDaily = 0;                           // video spins granted per day
  std::vector<DataRewardLuckyWheel> ListDataRewrds;  // one per wheel slot, in slot order
  std::vector<RewardEndGame> ListDataReceiveFrees;   // the spin-count rewards

  // The wheel's result: a slot index drawn uniformly from the slots; −1 (with an error logged)
  // when designers gave the wheel no slots.
  int GetIdLuckyWheel() const;
};

}  // namespace Tessel
