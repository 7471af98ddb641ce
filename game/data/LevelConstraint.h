#pragma once

#include <vector>

#include "game/data/Types.h"

namespace Tessel {

// Designer asset: where the levels of each category start in the build's scene table.
class LevelConstraint {
 public:
  // Build index of the first level scene of each category in LevelType order; −1 = no levels.
  std::vector<int> startIndexes;
  // Smallest entry of startIndexes, cached on first use; −1 = not computed yet.
  int startIndex = -1;

  int GetStartIndex();
  // The entry for `levelType`; std::out_of_range when there is none.
  int GetStartIndex(LevelType levelType) const;
  // Levels of the category, up to the next category's start or the end of the build; −1 when
  // the category has no levels. CatalogueError when startIndexes has no entry for it.
  int GetLevelCount(LevelType levelType) const;
};

}  // namespace Tessel
