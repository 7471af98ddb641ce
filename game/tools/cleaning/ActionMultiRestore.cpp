#include "game/tools/cleaning/ActionMultiRestore.h"

namespace Tessel {

std::vector<Engine::ScratchMask*> ActionMultiRestore::Masks() const { return LiveMasks(scratchMasks); }

}  // namespace Tessel
