#include "game/core/GameFSM.h"

#include "engine/core/Log.h"

namespace Tessel::FSM {

namespace {
template <class Action>
std::unique_ptr<Action> AddStateWithAction(Common::FSM::FSM& machine, Tessel::GameManager& gameManager,
                                           GameState id, Common::FSM::FSMState*& state) {
  state = machine.AddState(static_cast<int>(id));
  auto action = std::make_unique<Action>(gameManager, *state);
  state->AddAction(*action);
  return action;
}
}  // namespace

GameFSM::GameFSM(Tessel::GameManager& gameManager) : FSM("Game FSM") {
  lobbyAction = AddStateWithAction<LobbyAction>(*this, gameManager, GameState::LOBBY, lobbyState);
  inGameAction = AddStateWithAction<InGameAction>(*this, gameManager, GameState::IN_GAME, inGameState);
  endgameAction = AddStateWithAction<EndgameAction>(*this, gameManager, GameState::END_GAME, endGameState);
}

GameFSM::~GameFSM() = default;

void GameFSM::ChangeState(GameState state) {
  currentGameState = state;
  Common::FSM::FSMState* target = StateFor(state);
  if (!target) {
    Engine::Log::Error(ToString(state) + " has not been set up.");
    return;
  }
  ChangeToState(*target);
}

Common::FSM::FSMState* GameFSM::StateFor(GameState state) const {
  switch (state) {
    case GameState::LOBBY:
      return lobbyState;
    case GameState::IN_GAME:
      return inGameState;
    case GameState::END_GAME:
      return endGameState;
  }
  return nullptr;
}

}  // namespace Tessel::FSM
