#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/tools/suction/ActionCheckedDrag.h"

namespace Tessel {

class CheckSuck;

// The suction pipe: bits of dirt near its mouth are caught and fly into it while the finger is
// down; the step ends when the last bit is in the pipe. The pipe hums while it is held.
class ActionSuck : public ActionCheckedDrag {
 public:
  Engine::Ref<CheckSuck> checkSuck;  // set by designers

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void Check() override;
  // Every bit gone, for a level resumed past this step.
  void EndAction() override;

 protected:
  bool IsFullDone() const override { return IsGoalReached(); }
  void WhileDragged() override;
};

}  // namespace Tessel
