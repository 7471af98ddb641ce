#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UiMainLobby;
}

namespace Content {

// The lobby screen: the stage backdrop, the play button on the podium and, along the floor, the
// level-list, photo-feed and sound (settings) buttons. Objects are named after the fields that
// hold them (btnHide, btnLevel, btnInsta, btnSetting).
class LobbyBuilder {
 public:
  // Under a canvas that holds the screens, or on a canvas of its own without one. The screen is
  // made hidden: the screen registry shows it when the main scene starts.
  static Tessel::UI::UiMainLobby& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
