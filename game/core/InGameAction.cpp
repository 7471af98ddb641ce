#include "game/core/InGameAction.h"

#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UiController.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/LevelController.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UiTop.h"

namespace Tessel::FSM {

void InGameAction::OnEnter() {
  TesselFSMAction::OnEnter();
  Tessel::GameManager& gameManager = GameManager();
  gameManager.isInGame = true;
  Tessel::LevelManager* levelManager = gameManager.LevelManager();
  if (levelManager && levelManager->levelConversation) levelManager->levelConversation->Enter();
  if (levelManager && levelManager->levelController) levelManager->levelController->Enter();
  UI::UiController* ui = gameManager.UiController();
  if (!ui) return;
  if (UI::UIInGame* inGame = ui->uiInGame.Get()) inGame->Show(true, true);
  UI::UiTop* top = ui->uiTop.Get();
  PlayerDataManager* store = Tessel::PlayerDataManager::Instance();
  if (top && top->imgBG) {
    if (store && store->DataTexture) top->imgBG->sprite = store->DataTexture->imgBGInGame;
    top->imgBG->gameObject().SetActive(true);
  }
}

void InGameAction::OnLateUpdate() {
  Tessel::LevelManager* levelManager = GameManager().LevelManager();
  if (levelManager && levelManager->levelController) levelManager->levelController->UpdateInGame();
}

void InGameAction::OnExit() {
  TesselFSMAction::OnExit();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(GameSound::BGM);
  GameManager().isInGame = false;
}

}  // namespace Tessel::FSM
