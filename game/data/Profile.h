#pragma once

#include <string_view>

namespace Tessel {

// The player's coins, as GameManager hands them to the screens. Values live in the player
// data store; this keeps none.
class Profile {
 public:
  int GetGold() const;
  // Adds a signed amount and tells the top bar. `analytic` names the source; it is not stored.
  void AddGold(int goldBonus, std::string_view analytic);
};

}  // namespace Tessel
