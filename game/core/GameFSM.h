#pragma once

#include <memory>

#include "game/core/EndgameAction.h"
#include "game/core/FSM.h"
#include "game/core/InGameAction.h"
#include "game/core/LobbyAction.h"
#include "game/data/Types.h"

namespace Tessel::FSM {

// The game's machine, "Game FSM": one state per GameState, each with one action. It has no
// transitions; every change goes through ChangeState.
class GameFSM : public Common::FSM::FSM {
 public:
  explicit GameFSM(Tessel::GameManager& gameManager);
  ~GameFSM() override;

  // Exit pass of the current state, then the enter pass of the chosen one (again when it is
  // current). A value without a state is logged as an error and changes nothing else.
  void ChangeState(GameState state);

  GameState CurrentGameState() const { return currentGameState; }
  Common::FSM::FSMState& LobbyGameState() const { return *lobbyState; }
  Common::FSM::FSMState& InGameState() const { return *inGameState; }
  Common::FSM::FSMState& EndGameState() const { return *endGameState; }

 private:
  Common::FSM::FSMState* StateFor(GameState state) const;

  Common::FSM::FSMState* lobbyState;
  Common::FSM::FSMState* inGameState;
  Common::FSM::FSMState* endGameState;
  std::unique_ptr<LobbyAction> lobbyAction;
  std::unique_ptr<InGameAction> inGameAction;
  std::unique_ptr<EndgameAction> endgameAction;
  GameState currentGameState = GameState::LOBBY;
};

}  // namespace Tessel::FSM
