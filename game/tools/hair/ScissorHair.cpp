/*
 * Passes the StartAnim event, which arrives by name through Invoke, on to the cutting tool's
 * StartTouchMove, if a tool is set.
 */
#include "game/tools/hair/ScissorHair.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ScissorHair> kOperations{{"StartAnim", &ScissorHair::StartAnim}};
}  // namespace

void ScissorHair::StartAnim() {
  if (actionCutHair) actionCutHair->StartTouchMove();
}

bool ScissorHair::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
