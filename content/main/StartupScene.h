#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine
namespace Tessel {
class LoadingStartManager;
}

namespace Content {

// The start-up scene (build index 0): the ad facade, which lives from here for the whole run,
// and the loading screen: its manager (a root object, kept across scene changes), the stage
// background, a bouncing figure, the loading bar and the consent popup, all under one canvas
// group that fades out once the main scene is in. Objects are named after the fields that hold
// them.
class StartupScene {
 public:
  // Over the main scene's screens and popups; under the consent popup, the no-internet blocker
  // and a full-screen ad.
  static constexpr int loadingOrder = 650;

  static void Build(Engine::Scene& scene);
  static Tessel::LoadingStartManager& BuildLoadingScreen();

 private:
  static Engine::GameObject& BuildFigure(Engine::GameObject& parent);
  static void BuildBar(Tessel::LoadingStartManager& manager, Engine::GameObject& parent);
};

}  // namespace Content
