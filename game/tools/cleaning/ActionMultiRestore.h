#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scratch/ScratchMask.h"
#include "game/tools/cleaning/ActionRestoreBase.h"

namespace Tessel {

// Paints several masks back at once; it counts as painting while any of them is touched.
class ActionMultiRestore : public ActionRestoreBase {
 public:
  // Set by designers.
  std::vector<Engine::Ref<Engine::ScratchMask>> scratchMasks;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override;
};

}  // namespace Tessel
