#include "content/levels/LevelTable.h"

#include <string>

#include "content/levels/LevelScene.h"
#include "engine/core/World.h"

namespace Content {

namespace {

struct Level {
  const char* data;  // content/levels/data/<data>.json
  Tessel::TypeLevel type;
};

// The designers' order: by level type.
constexpr Level kLevels[]{
    {"office", Tessel::TypeLevel::OFFICE},
    {"book_beauty", Tessel::TypeLevel::BOOK_BEAUTY},
    {"mermaid", Tessel::TypeLevel::MERMAID},
    {"lv_camera", Tessel::TypeLevel::LV_CAMERA},
};

}  // namespace

std::vector<Engine::SceneEntry> LevelTable::Scenes() {
  std::vector<Engine::SceneEntry> scenes;
  for (const Level& level : kLevels)
    scenes.push_back({LevelScene::SceneName(level.data),
                      [data = std::string(level.data)](Engine::Scene&) { LevelScene::BuildScene(data); }});
  return scenes;
}

std::vector<Tessel::TypeLevel> LevelTable::LevelTypes() {
  std::vector<Tessel::TypeLevel> types;
  for (const Level& level : kLevels) types.push_back(level.type);
  return types;
}

}  // namespace Content
