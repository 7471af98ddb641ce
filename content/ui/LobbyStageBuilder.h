#pragma once

namespace Tessel::UI {
class UiController;
class UiMainLobby;
}  // namespace Tessel::UI

namespace Content {

// What the lobby shows of the avatar and the wheel: the stage with the player's avatar and its
// pet, and the two controls that open the lucky wheel (btnLuckyWheel) and the avatar screen
// (btnAvatar) through the screen registry. Closing either screen dresses the stage's avatar again.
class LobbyStageBuilder {
 public:
  static void Build(Tessel::UI::UiMainLobby& lobby, Tessel::UI::UiController& registry);
};

}  // namespace Content
