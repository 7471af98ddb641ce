#include "game/tools/cleaning/ActionClean.h"

namespace Tessel {

std::vector<Engine::ScratchMask*> ActionClean::Masks() const { return LiveMasks({scratchMask}); }

}  // namespace Tessel
