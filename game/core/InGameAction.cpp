#include "game/core/InGameAction.h"

#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"

namespace Tessel::FSM {

void InGameAction::OnEnter() {
  TesselFSMAction::OnEnter();
  Tessel::GameManager& gameManager = GameManager();
  gameManager.isInGame = true;
  Tessel::LevelManager* levelManager = gameManager.LevelManager();
  if (levelManager && levelManager->levelConversation) levelManager->levelConversation->Enter();
  if (levelManager && levelManager->levelController) levelManager->levelController->Enter();
  // Once they exist: UIInGame::Show(true, true); the top bar's background image shown with
  // DataTexture::imgBGInGame.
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
