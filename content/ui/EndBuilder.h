#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UIEnd;
}

namespace Content {

// The camera screen of the finale: the camera button (btnCamera) low in the middle and a white
// flash (fxNhay) on a canvas of its own over everything, so it still fades out over the win
// screen after the camera screen has closed.
class EndBuilder {
 public:
  static constexpr float flashSeconds = 0.5f;
  static constexpr int flashCanvasOrder = 900;

  // Under the canvas of the screens, or on a canvas of its own; made hidden.
  static Tessel::UI::UIEnd& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
