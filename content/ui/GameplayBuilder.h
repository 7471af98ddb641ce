#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UIGameplay;
}

namespace Content {

// The overlay of a level's steps: the offer panel (UIChoose) with three item cards along the
// bottom (each card's button btnChoose, icon imgIcon and video badge objVideo), the offer's
// Next button (btnNext) and the mask mark (objMask). The screen object is active; its parts
// start hidden and the tools show them.
class GameplayBuilder {
 public:
  static constexpr int cardCount = 3;

  // Under the canvas of the screens, or on a canvas of its own.
  static Tessel::UI::UIGameplay& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
