#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/tools/common/ActionScratch.h"

namespace Tessel {

class EyeChecks;

// The eye drops: the player brings the dropper over each red eye in turn; the dropper flies to
// its drop position, squeezes, and the redness fades. When the last drop has landed the dropper
// slides off with praise. It may be offered on a card first, like the cleaning tools.
class ActionEyeDrop : public ActionScratch {
 public:
  Engine::Ref<EyeChecks> eyeChecks;  // set by designers

  // One eye per touch: it flies off after each drop.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void UpdateInGame() override;
  void Check() override;
  void End() override;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override { return {}; }
  void FinishMasks() override;
  void PlayStrokeSound() override {}
  void StopStroke() override {}
  void PraiseAtEnd() override;
};

}  // namespace Tessel
