#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tools/common/ActionScratch.h"

namespace Tessel {

// A new tooth for the gap: dragged over the gap's check point it goes in at once, the broken
// tooth is gone and the character is praised; there is no exit slide. It may be offered on a
// card first, like the cleaning tools, and offered once more at the end of the level.
class ActionToothMove : public ActionScratch {
 public:
  static constexpr long kPlacedVibrationMs = 50;

  Engine::Ref<Engine::GameObject> oldTooth;  // set by designers: the broken tooth

  void End() override;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override { return {}; }
  void FinishMasks() override;
  void PlayStrokeSound() override {}
  void StopStroke() override {}
  void PraiseAtEnd() override;
};

}  // namespace Tessel
