#pragma once

#include "engine/core/Ref.h"
#include "engine/scratch/ScratchMask.h"
#include "game/tools/cleaning/ActionCleanBase.h"

namespace Tessel {

// Wipes one dirt mask off the character.
class ActionClean : public ActionCleanBase {
 public:
  // Set by designers.
  Engine::Ref<Engine::ScratchMask> scratchMask;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override;
};

}  // namespace Tessel
