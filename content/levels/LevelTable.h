#pragma once

#include <string>
#include <vector>

#include "game/data/Types.h"

namespace Engine {
struct SceneEntry;
}

namespace Content {

// The build's level scenes, in the designers' order, from build index 2 on.
class LevelTable {
 public:
  static constexpr int firstLevelIndex = 2;
  static std::vector<Engine::SceneEntry> Scenes();
  // The character of each level, in the same order (the game manager's numLevelType).
  static std::vector<Tessel::TypeLevel> LevelTypes();
  // The level data file of each level, in the same order (content/levels/data/<name>.json).
  static std::vector<std::string> DataNames();
};

}  // namespace Content
