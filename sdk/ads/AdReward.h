#pragma once

#include <string>

namespace Sdk {

// The reward a rewarded ad grants when the player has watched it.
struct AdReward {
  std::string label;
  int amount = 0;
};

}  // namespace Sdk
