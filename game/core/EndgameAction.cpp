#include "game/core/EndgameAction.h"

#include <string>

#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/services/Analytics.h"

namespace Tessel::FSM {

namespace {
constexpr int kWinGold = 100;
}

void EndgameAction::OnEnter() {
  TesselFSMAction::OnEnter();
  Tessel::GameManager& gameManager = GameManager();
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->StopFootStep();
  Engine::Log::Info("CurrentLevel_" + std::to_string(gameManager.numLevelNow));
  const Tessel::LevelManager* levelManager = gameManager.LevelManager();
  const LevelResult result = levelManager ? levelManager->Result() : LevelResult::NotDecided;
  if (result == LevelResult::Win) {
    if (UI::UiController* ui = gameManager.UiController()) ui->OpenUiWin(kWinGold);
    Analytics::LogEndGameWin(gameManager.numLevelNow);
  }
  // A level unloaded before its delayed end has no result left to sound.
  if (sound && result != LevelResult::NotDecided) sound->PlayFxSound(result);
}

void EndgameAction::OnExit() {
  TesselFSMAction::OnExit();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(GameSound::BGM);
}

}  // namespace Tessel::FSM
