#include "game/core/UiController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/ui/UIConversation.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UITut.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"
#include "game/ui/UiWin.h"

namespace Tessel::UI {

void UiController::Init() {
  if (UiMainLobby* lobby = uiMainLobby.Get()) lobby->Show(true, true);
}

void UiController::ResetUIInGame() {
  if (UIGameplay* gameplay = uiGameplay.Get()) gameplay->ResetUI();
  if (UIConversation* conversation = uiConversation.Get()) conversation->OnBackPressed();
  if (UIEnd* end = uiEnd.Get()) end->OnBackPressed();
  if (UIInGame* inGame = uiInGame.Get()) inGame->OnBackPressed();
  if (UiTop* top = uiTop.Get(); top && top->imgBG) top->imgBG->gameObject().SetActive(false);
  if (UITut* tut = uiTut.Get()) tut->Close();
}

void UiController::OpenUiWin(int gold) {
  if (UiWin* win = uiWin.Get()) {
    win->Show(true, true);
    win->Init();
  }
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
