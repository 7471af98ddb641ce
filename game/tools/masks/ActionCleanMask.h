#pragma once

#include "game/tools/masks/ActionMaskBase.h"

namespace Tessel {

// Wipes off the face mask that an earlier step painted: the same scratch mask, switched to
// erase mode when the wiping tool has come in. At the end no trace of the mask is left.
class ActionCleanMask : public ActionMaskBase {
 public:
  void StartTouchMove() override;
  void UpdateInGame() override;
  void End() override;
  void EndAction() override;

 protected:
  void PlayStrokeSound() override;
};

}  // namespace Tessel
