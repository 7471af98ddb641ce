#include "game/core/LevelManager.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"

namespace Tessel {

namespace {
constexpr float kEndDelay = 0.3f;
}

void LevelManager::Awake() { instance = this; }

void LevelManager::Start() {
  SetUpLevelEnvironment();
  if (GameManager* gameManager = GameManager::Instance())
    gameManager->RegisterLevelManager(*this);
  else
    Engine::Log::Error("A level scene started without a GameManager; the level does not begin");
}

void LevelManager::SetUpLevelEnvironment() { ResetLevelState(); }

void LevelManager::ResetLevelState() { result = LevelResult::NotDecided; }

void LevelManager::EndGame(LevelResult levelResult) {
  if (result != LevelResult::NotDecided) {
    Engine::Log::Warning("Level has already ended with result $" + ToString(result) +
                         " but another request for result $" + ToString(levelResult) +
                         " is still being sent!");
    return;
  }
  result = levelResult;
  if (GameManager* gameManager = GameManager::Instance()) gameManager->DelayedEndgame(levelResult, kEndDelay);
}

}  // namespace Tessel
