#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scratch/ScratchMask.h"
#include "game/level/ActionBase.h"
#include "game/tools/common/CheckPoints.h"

namespace Tessel {

// What the face mask steps share: one scratch mask on the face, painted on by one step and
// wiped off by a later one, and check points the tool's tip must pass. Each frame with touch on
// it strokes the mask with the step's looping sound while the tool touches it, and ends when
// every point is passed.
class ActionMaskBase : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<Engine::ScratchMask> scratchMask;
  Engine::Ref<CheckPoints> checkPoints;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void Check() override;
  // The finishing sequence, once every point is passed.
  virtual void End() = 0;

  bool Invoke(std::string_view operation) override;

 protected:
  // One frame of painting or wiping; nothing while touch is off.
  void UpdateStroke();
  virtual void PlayStrokeSound() = 0;
  static void StopToolSound();
  void ShowMaskWhole();
  void HideMask();
};

}  // namespace Tessel
