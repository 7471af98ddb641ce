#include "game/core/EndgameAction.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace Tessel::FSM {

namespace {
constexpr int kWinGold = 100;
}

void EndgameAction::OnEnter() {
  TesselFSMAction::OnEnter();
  Tessel::GameManager& gameManager = GameManager();
  // SoundManager::StopFootStep() goes first here once the sound manager exists.
  Engine::Log::Info("CurrentLevel_" + std::to_string(gameManager.numLevelNow));
  const Tessel::LevelManager* levelManager = gameManager.LevelManager();
  const LevelResult result = levelManager ? levelManager->Result() : LevelResult::NotDecided;
  if (result == LevelResult::Win) {
    if (UI::UiController* ui = gameManager.UiController()) ui->OpenUiWin(kWinGold);
    // Analytics LogEndGameWin(numLevelNow) goes here once analytics exists.
  }
  // SoundManager::PlayFxSound(result) goes here once the sound manager exists.
}

void EndgameAction::OnExit() {
  TesselFSMAction::OnExit();
  // SoundManager::StopSound(GameSound::BGM) goes here once the sound manager exists.
}

}  // namespace Tessel::FSM
