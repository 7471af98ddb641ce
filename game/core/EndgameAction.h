#pragma once

#include "game/core/TesselFSMAction.h"

namespace Tessel::FSM {

// The end of a level: opens the win screen for a won level.
class EndgameAction : public TesselFSMAction {
 public:
  using TesselFSMAction::TesselFSMAction;

  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Tessel::FSM
