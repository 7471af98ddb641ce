#pragma once

namespace Engine {
class GameObject;
}

namespace Content {

// The loading overlay shown from a level request until the level has registered: a dimmed
// screen with a turning ring. A plain object the screen registry switches on and off.
class LoadingOverlay {
 public:
  static Engine::GameObject& Build();
};

}  // namespace Content
