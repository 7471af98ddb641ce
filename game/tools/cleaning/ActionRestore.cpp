#include "game/tools/cleaning/ActionRestore.h"

namespace Tessel {

std::vector<Engine::ScratchMask*> ActionRestore::Masks() const { return LiveMasks({scratchMask}); }

}  // namespace Tessel
