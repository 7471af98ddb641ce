/*
 * Compares the game's state and current level manager with the manager held since construction.
 */
#include "app/host/bot/WonLevel.h"

#include "game/core/GameManager.h"

namespace Host {

WonLevel::WonLevel() : level(Tessel::LevelManager::Instance()) {}

bool WonLevel::GaveWay() const {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  if (!game) return false;
  const int state = game->GameStateController().GetCurrentState();
  if (state == static_cast<int>(Tessel::GameState::LOBBY)) return true;
  const Tessel::LevelManager* now = Tessel::LevelManager::Instance();
  // Having no manager is not yet a new level. Once the old handle reads null, any manager differs
  // from it.
  return state == static_cast<int>(Tessel::GameState::IN_GAME) && now && now != level.Get();
}

}  // namespace Host
