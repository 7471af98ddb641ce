#include "game/core/TesselFSMAction.h"

namespace Tessel::FSM {

void TesselFSMAction::OnEnter() {
  FSMAction::OnEnter();
  Entered.Invoke();
}

void TesselFSMAction::OnExit() {
  FSMAction::OnExit();
  Exited.Invoke();
}

}  // namespace Tessel::FSM
