#include "content/Build.h"

#include "content/Assets.h"
#include "content/levels/LevelTable.h"
#include "content/main/MainScene.h"
#include "content/main/StartupScene.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace Content {

void InstallBuild(Engine::World& world) {
  std::vector<Engine::SceneEntry> table{
      {"Startup", StartupScene::Build},
      {"Main", MainScene::Build},
  };
  for (auto& level : LevelTable::Scenes()) table.push_back(std::move(level));
  world.SetSceneTable(std::move(table));
  MainScene::RegisterTemplates(world);
}

void LoadBuildSettings() { Engine::Settings::Load(Assets::Art().Folder().parent_path() / "settings.json"); }

}  // namespace Content
