#pragma once

#include <limits>

#include "game/data/Types.h"

namespace Tessel {

class LevelConstraint;

// The player's position within one level category; stored inside the level data.
class LevelTypeInfo {
 public:
  explicit LevelTypeInfo(LevelType levelType = LevelType::Normal) : levelType(levelType) {}

  LevelType levelType;
  int currentLevel = 1;                            // 1-based level number within the category
  int maxLevel = std::numeric_limits<int>::min();  // highest level number reached

  // Moves to the next level; after the last one, back to level 1. Returns the new level.
  int IncreaseLevel(const LevelConstraint& levelConstraint);
  // currentLevel = level, kept within [1, level count of the category].
  void SetLevel(int level, const LevelConstraint& levelConstraint);
};

}  // namespace Tessel
