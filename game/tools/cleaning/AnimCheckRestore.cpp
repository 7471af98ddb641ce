#include "game/tools/cleaning/AnimCheckRestore.h"

namespace Tessel {

namespace {
const Engine::OperationTable<AnimCheckRestore> kOperations{{"AnimEnd", &AnimCheckRestore::AnimEnd}};
}  // namespace

void AnimCheckRestore::AnimEnd() {
  if (actionRestore) actionRestore->StartTouchMove();
}

bool AnimCheckRestore::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
