#include "content/Build.h"

#include "content/demo/DemoScene.h"
#include "engine/core/World.h"

namespace Content {

void InstallBuild(Engine::World& world) {
  world.SetSceneTable({
      {"Startup",
       [](Engine::Scene&) { Engine::World::Current().LoadSceneAsync(1, Engine::LoadSceneMode::Single); }},
      {"Demo", BuildDemoScene},
  });
}

}  // namespace Content
