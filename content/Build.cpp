#include "content/Build.h"

#include "content/Assets.h"
#include "content/levels/LevelTable.h"
#include "content/main/MainScene.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace Content {

void InstallBuild(Engine::World& world) {
  std::vector<Engine::SceneEntry> table{
      // The start-up scene: for now it goes straight to the main scene, alone.
      {"Startup",
       [](Engine::Scene&) { Engine::World::Current().LoadSceneAsync(1, Engine::LoadSceneMode::Single); }},
      {"Main", MainScene::Build},
  };
  for (auto& level : LevelTable::Scenes()) table.push_back(std::move(level));
  world.SetSceneTable(std::move(table));
  MainScene::RegisterTemplates(world);
}

void LoadBuildSettings() { Engine::Settings::Load(Assets::Art().Folder().parent_path() / "settings.json"); }

}  // namespace Content
