#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UiTop;
}

namespace Content {

// The top bar: the coin counter (coin icon over the left end of a dark pill, the number in it)
// at the top left, the settings button at the top right, on a canvas that sorts above every
// screen; and the level backdrop, a sprite behind the level's art that fills the camera's view.
// Objects are named after the fields that hold them (txtGold, transCoin, btnSetting, imgBG).
class TopBarBuilder {
 public:
  static constexpr int canvasOrder = 100;
  static constexpr const char* backdropLayer = "Backdrop";
  // The strip at the top of the screen that the bar's pieces cover, in reference pixels; a
  // level keeps what the player must reach below it.
  static constexpr float height = 200;

  static Tessel::UI::UiTop& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
