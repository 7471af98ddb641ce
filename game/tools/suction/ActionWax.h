#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tools/suction/ActionCheckedDrag.h"

namespace Tessel {

class CheckWax;

// The wax strips: laid on at once when the step enters, each torn off where the finger touches
// it (the finger, not the tool's working point). The step ends when every strip is off.
class ActionWax : public ActionCheckedDrag {
 public:
  // Set by designers.
  std::vector<Engine::Ref<Engine::GameObject>> ObjObjectOff;  // hidden while waxing (the hair waxed away)
  Engine::Ref<Engine::GameObject> Tut;                        // the hint to touch the strips
  Engine::Ref<Engine::GameObject> NewWax;                     // the strips laid on
  Engine::Ref<CheckWax> checkWaxs;

  // No camera change and no entrance: the strips are there and take touch at once.
  void Enter() override;
  // The strips not yet torn, as places for the working point: where it is when the finger that
  // holds the tool is on the strip.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void Check() override;
  void End() override;
  // The torn strips' group goes with the step, as the resume replay has it.
  void NextLevel() override;
  // The waxed look, for a level resumed past this step.
  void EndAction() override;

 protected:
  bool IsFullDone() const override { return IsGoalReached(); }

 private:
  // Where the finger is in the world; the tool's rest (where a press takes it) when it is up.
  Engine::Vector3 Finger() const;
};

}  // namespace Tessel
