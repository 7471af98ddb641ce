#include "game/data/LevelTypeInfo.h"

#include <algorithm>

#include "game/data/LevelConstraint.h"

namespace Tessel {

int LevelTypeInfo::IncreaseLevel(const LevelConstraint& levelConstraint) {
  const int count = levelConstraint.GetLevelCount(levelType);
  currentLevel += 1;
  maxLevel = std::max(maxLevel, currentLevel);
  if (count >= maxLevel) return currentLevel;
  // The last level has been passed: play goes on from the first.
  currentLevel = 1;
  maxLevel = 1;
  return currentLevel;
}

void LevelTypeInfo::SetLevel(int level, const LevelConstraint& levelConstraint) {
  const int count = levelConstraint.GetLevelCount(levelType);
  // A category without levels (count −1) still keeps a valid level number.
  currentLevel = std::max(1, std::min(level, count));
}

}  // namespace Tessel
