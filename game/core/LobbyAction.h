#pragma once

#include "game/core/TesselFSMAction.h"

namespace Tessel::FSM {

// The pass-through state of each level registration: it shows the lobby and moves on to the
// level at once.
class LobbyAction : public TesselFSMAction {
 public:
  using TesselFSMAction::TesselFSMAction;

  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Tessel::FSM
