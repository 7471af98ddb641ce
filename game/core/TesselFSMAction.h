#pragma once

#include "engine/ui/UiEvent.h"
#include "game/core/FSMAction.h"

namespace Tessel {
class GameManager;
}

namespace Tessel::FSM {

// Base of the game machine's actions: each knows the game manager and announces its enter and
// exit calls. Subclasses call these first from their own OnEnter and OnExit.
class TesselFSMAction : public Common::FSM::FSMAction {
 public:
  TesselFSMAction(Tessel::GameManager& gameManager, Common::FSM::FSMState& owner)
      : FSMAction(owner), gameManager(&gameManager) {}

  Engine::UiEvent<> Entered;
  Engine::UiEvent<> Exited;

  Tessel::GameManager& GameManager() const { return *gameManager; }

  void OnEnter() override;
  void OnExit() override;

 private:
  Tessel::GameManager* gameManager;
};

}  // namespace Tessel::FSM
