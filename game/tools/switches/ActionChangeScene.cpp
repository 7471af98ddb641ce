/*
 * Shows one scene object, hides another and resets a list of masks, in that order, under the
 * operation name "Enter"; unset references are passed over.
 */
#include "game/tools/switches/ActionChangeScene.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionChangeScene> kOperations{{"Enter", &ActionChangeScene::Enter}};
}  // namespace

void ActionChangeScene::Enter() {
  if (sceneAfter) sceneAfter->SetActive(true);
  if (sceneBefore) sceneBefore->SetActive(false);
  for (const auto& mask : scratchMasks)
    if (mask) mask->ResetMask();
}

bool ActionChangeScene::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
