#include "game/core/UiController.h"

namespace Tessel::UI {

void UiController::Init() {
  // UiMainLobby::Show(true, true) goes here once the lobby screen exists.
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
