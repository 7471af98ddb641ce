#pragma once

namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace Content {

// The main scene (build index 1): the player data store (made before the game manager), the
// game manager with the level constraint, the screen registry with the lobby and top bar, the
// main camera, and the object templates the game's singletons are made from.
class MainScene {
 public:
  static void RegisterTemplates(Engine::World& world);
  static void Build(Engine::Scene& scene);
};

}  // namespace Content
