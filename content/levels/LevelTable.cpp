#include "content/levels/LevelTable.h"

#include "content/levels/TestLevel.h"
#include "engine/core/World.h"

namespace Content {

std::vector<Engine::SceneEntry> LevelTable::Scenes() { return {{"Level_Test", TestLevel::Build}}; }

std::vector<Tessel::TypeLevel> LevelTable::LevelTypes() { return {Tessel::TypeLevel::OFFICE}; }

}  // namespace Content
