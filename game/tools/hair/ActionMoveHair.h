#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tools/common/ActionScratch.h"

namespace Tessel {

// Puts a hair piece in place: dragged over its check points it snaps on at once, with no exit
// slide. It may be offered on a one-card offer first; it has no final offer.
class ActionMoveHair : public ActionScratch {
 public:
  static constexpr long kPlacedVibrationMs = 50;

  // Set by designers.
  Engine::Ref<Engine::GameObject> objOn;  // the hair piece as it looks in place

  void EnterFinal() override;
  // The piece stands in place in a resumed level, whatever the offer's answer was.
  void EndActionUIChoose() override;
  void End() override;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override { return {}; }
  void FinishMasks() override;
  void PlayStrokeSound() override {}
  void PraiseAtEnd() override {}
  void StopStroke() override {}
};

}  // namespace Tessel
