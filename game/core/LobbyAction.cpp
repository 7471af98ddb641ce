#include "game/core/LobbyAction.h"

#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UiMainLobby.h"

namespace Tessel::FSM {

namespace {
void ShowLobby(Tessel::GameManager& gameManager, bool isShown) {
  UI::UiController* ui = gameManager.UiController();
  if (UI::UiMainLobby* lobby = ui ? ui->uiMainLobby.Get() : nullptr) lobby->Show(isShown, true);
}
}  // namespace

void LobbyAction::OnEnter() {
  TesselFSMAction::OnEnter();
  Engine::Log::Info("OnEnter Lobby");
  ShowLobby(GameManager(), true);
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(GameSound::Lobby);
  GameManager().GameStateController().ChangeState(GameState::IN_GAME);
}

void LobbyAction::OnExit() {
  TesselFSMAction::OnExit();
  ShowLobby(GameManager(), false);
}

}  // namespace Tessel::FSM
