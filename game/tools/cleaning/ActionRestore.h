#pragma once

#include "engine/core/Ref.h"
#include "engine/scratch/ScratchMask.h"
#include "game/tools/cleaning/ActionRestoreBase.h"

namespace Tessel {

// Paints one make-up layer back on.
class ActionRestore : public ActionRestoreBase {
 public:
  // Set by designers.
  Engine::Ref<Engine::ScratchMask> scratchMask;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override;
};

}  // namespace Tessel
