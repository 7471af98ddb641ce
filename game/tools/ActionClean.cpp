#include "game/tools/ActionClean.h"

namespace Tessel {

std::vector<Engine::ScratchMask*> ActionClean::Masks() const { return LiveMasks({scratchMask}); }

}  // namespace Tessel
