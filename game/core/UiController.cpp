#include "game/core/UiController.h"

#include "engine/platform/AppState.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/PopupRateGame.h"
#include "game/ui/PostIns.h"
#include "game/ui/UIConversation.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIInsta.h"
#include "game/ui/UILevelMakeUp.h"
#include "game/ui/UISetting.h"
#include "game/ui/UITut.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"
#include "game/ui/UiWin.h"
#include "game/ui/shop/ShopCharacter.h"

namespace Tessel::UI {

void UiController::Awake() {
  Engine::AppState::SubscribeBack(*this, [registry = Engine::Ref<UiController>(this)] {
    if (UiController* self = registry.Get()) self->OnBackPressed();
  });
}

void UiController::OnBackPressed() {
  if (CloseFrontPopup()) return;
  const GameManager* game = GameManager::Instance();
  const UIInGame* inGame = uiInGame.Get();
  // Not over a pause of its own (the ad countdown): closing the panel would resume the game.
  if (game && game->isInGame && !game->isStopUpdate && inGame && inGame->IsShow())
    if (UISetting* setting = uiSetting.Get()) setting->Open();
}

// Front to back: the popups over every screen, then the screens opened from the lobby.
bool UiController::CloseFrontPopup() {
  if (PopupDialogCanvas::Instantiated())
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->IsShow()) {
      dialog->Hide();
      return true;
    }
  if (PopupRateGame::Instantiated())
    if (PopupRateGame* rate = PopupRateGame::Instance(); rate && rate->IsShow()) {
      rate->Hide();
      return true;
    }
  if (UISetting* setting = uiSetting.Get(); setting && setting->IsShow()) {
    setting->Close();
    return true;
  }
  UIInsta* feed = uiInsta.Get();
  if (feed && feed->IsShow()) {
    PostIns* photo = feed->postIns.Get();
    if (photo && photo->gameObject().activeInHierarchy())
      photo->OnClinkBack();
    else
      feed->OnBackPressed();
    return true;
  }
  if (UILevelMakeUp* list = uiLevelMakeUp.Get(); list && list->IsShow()) {
    list->OnBackPressed();
    return true;
  }
  if (LuckyWheel* wheelScreen = luckyWheel.Get(); wheelScreen && wheelScreen->IsShow()) {
    wheelScreen->OnBackPressed();
    return true;
  }
  if (Shop::ShopCharacter* shop = shopCharacter.Get(); shop && shop->IsShow()) {
    shop->OnBackPressed();
    return true;
  }
  return false;
}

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
  if (Shop::ShopCharacter* shop = shopCharacter.Get()) shop->Show(true, true);
}

void UiController::OpenLuckyWheel() {
  if (LuckyWheel* wheelScreen = luckyWheel.Get()) wheelScreen->Show(true, true);
}

void UiController::PrepareForLevel(TypeLevel type) {
  if (UiWin* win = uiWin.Get()) win->PrepareBefore(type);
}

void UiController::OpenLoading(bool isLoading) {
  if (Engine::GameObject* overlay = loading.Get()) overlay->SetActive(isLoading);
}

}  // namespace Tessel::UI
