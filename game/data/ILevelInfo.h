#pragma once

#include "game/data/Types.h"

namespace Tessel {

// What screens may read of the player's level position.
class ILevelInfo {
 public:
  virtual ~ILevelInfo() = default;
  virtual Tessel::LevelType LevelType() const = 0;
  virtual int DisplayLevel() const = 0;
  virtual int GetCurrentLevel() = 0;
};

}  // namespace Tessel
