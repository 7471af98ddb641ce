#include "game/core/UiController.h"

#include "game/ui/UiMainLobby.h"

namespace Tessel::UI {

void UiController::Init() {
  if (UiMainLobby* lobby = uiMainLobby.Get()) lobby->Show(true, true);
}

void UiController::ResetUIInGame() {
  // Once the in-level screens exist: UIGameplay::ResetUI(); OnBackPressed() on uiConversation,
  // uiEnd and uiInGame; hide the top bar's background image; UITut::Close().
}

void UiController::OpenUiWin(int gold) {
  // UiWin::Show(true, true) and then UiWin::Init() go here once the win screen exists.
}

void UiController::OpenShopCharacter() {
  // ShopCharacter::Show(true, true) goes here once the avatar screen exists.
}

void UiController::OpenLuckyWheel() {
  // LuckyWheel::Show(true, true) goes here once the lucky wheel exists.
}

void UiController::OpenLoading(bool isLoading) {
  if (Engine::GameObject* overlay = loading.Get()) overlay->SetActive(isLoading);
}

}  // namespace Tessel::UI
