#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// A small scene that shows the engine's pieces working together until the game's own main scene
// lands: a character with a dirt layer you wipe by dragging a sponge, a progress bar, and buttons
// that play a sound and put the dirt back.
void BuildDemoScene(Engine::Scene& scene);

}  // namespace Content
