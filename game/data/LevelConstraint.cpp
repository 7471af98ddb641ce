#include "game/data/LevelConstraint.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/World.h"
#include "game/data/CatalogueError.h"

namespace Tessel {

namespace {
int SceneCountInBuild() {
  return Engine::World::HasCurrent() ? Engine::World::Current().SceneCountInBuildSettings() : 0;
}
}  // namespace

int LevelConstraint::GetStartIndex() {
  if (startIndex != -1) return startIndex;
  startIndex = std::numeric_limits<int>::max();
  for (int start : startIndexes) startIndex = std::min(startIndex, start);
  return startIndex;
}

int LevelConstraint::GetStartIndex(LevelType levelType) const {
  const auto index = static_cast<size_t>(levelType);
  if (index >= startIndexes.size())
    throw std::out_of_range("startIndexes has no entry for " + ToString(levelType));
  return startIndexes[index];
}

int LevelConstraint::GetLevelCount(LevelType levelType) const {
  const auto index = static_cast<size_t>(levelType);
  if (index >= startIndexes.size()) throw CatalogueError::LacksValue("startIndexes", ToString(levelType));
  const int start = startIndexes[index];
  if (start == -1) return -1;
  if (index + 1 == startIndexes.size()) return SceneCountInBuild() - start;
  return startIndexes[index + 1] - start;
}

}  // namespace Tessel
