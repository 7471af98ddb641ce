/*
 * Hides the object it sits on when invoked by the name "EndAnim", the one operation in its table.
 */
#include "game/tools/suction/AnimWax.h"

#include "engine/core/GameObject.h"

namespace Tessel {

namespace {
const Engine::OperationTable<AnimWax> kOperations{{"EndAnim", &AnimWax::EndAnim}};
}  // namespace

void AnimWax::EndAnim() { gameObject().SetActive(false); }

bool AnimWax::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
