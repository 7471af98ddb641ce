#include "game/core/InGameAction.h"

#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace Tessel::FSM {

void InGameAction::OnEnter() {
  TesselFSMAction::OnEnter();
  Tessel::GameManager& gameManager = GameManager();
  gameManager.isInGame = true;
  Tessel::LevelManager* levelManager = gameManager.LevelManager();
  if (levelManager && levelManager->levelConversation) levelManager->levelConversation->Enter();
  // Once they exist: LevelController::Enter(); UIInGame::Show(true, true); the top bar's
  // background image shown with DataTexture::imgBGInGame.
}

void InGameAction::OnLateUpdate() {
  // LevelController::UpdateInGame() goes here once the level controller exists.
}

void InGameAction::OnExit() {
  TesselFSMAction::OnExit();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(GameSound::BGM);
  GameManager().isInGame = false;
}

}  // namespace Tessel::FSM
