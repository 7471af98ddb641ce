/*
 * Receives the bottle's animation event by name and starts the linked tool's touch movement, doing
 * nothing when no tool is linked.
 */
#include "game/tools/hair/AnimShampoo.h"

namespace Tessel {

namespace {
const Engine::OperationTable<AnimShampoo> kOperations{{"EndAnim", &AnimShampoo::EndAnim}};
}  // namespace

void AnimShampoo::EndAnim() {
  if (actionShampoo) actionShampoo->StartTouchMove();
}

bool AnimShampoo::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
