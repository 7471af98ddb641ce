#pragma once

#include "game/core/TesselFSMAction.h"

namespace Tessel::FSM {

// A level being played: enters its conversation and controller and drives the controller from
// the late-update pass.
class InGameAction : public TesselFSMAction {
 public:
  using TesselFSMAction::TesselFSMAction;

  void OnEnter() override;
  void OnLateUpdate() override;
  void OnExit() override;
};

}  // namespace Tessel::FSM
