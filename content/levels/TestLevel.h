#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// The one level of the build until the level scripts arrive: wipe the dirt off a character's
// face with a sponge; a clean face wins the level.
class TestLevel {
 public:
  static void Build(Engine::Scene& scene);
};

}  // namespace Content
