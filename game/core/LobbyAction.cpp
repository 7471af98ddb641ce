#include "game/core/LobbyAction.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"

namespace Tessel::FSM {

void LobbyAction::OnEnter() {
  TesselFSMAction::OnEnter();
  Engine::Log::Info("OnEnter Lobby");
  // Once they exist: UiMainLobby::Show(true, true) and SoundManager::StopSound(GameSound::Lobby).
  GameManager().GameStateController().ChangeState(GameState::IN_GAME);
}

void LobbyAction::OnExit() {
  TesselFSMAction::OnExit();
  // UiMainLobby::Show(false, true) goes here once the lobby screen exists.
}

}  // namespace Tessel::FSM
