#include "game/tools/cleaning/ActionMultiClean.h"

#include "game/level/LevelController.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

namespace {
// The foot level captions its first eleven steps.
bool HasFootCaption(const LevelController& controller) {
  return controller.typeLevel == TypeLevel::FOOT_DOWN && controller.numNow >= 1 && controller.numNow <= 11;
}
}  // namespace

std::vector<Engine::ScratchMask*> ActionMultiClean::Masks() const { return LiveMasks(scratchMasks); }

bool ActionMultiClean::CheckIsScratched() const {
  for (const auto& mask : scratchMasks)
    if (mask && mask->IsErasing()) return true;
  return false;
}

void ActionMultiClean::StartStroke() {
  if (isHaveFx && !isPlayFx && fxCutHair) {
    fxCutHair->Play();
    isPlayFx = true;
  }
  ActionCleanBase::StartStroke();
}

void ActionMultiClean::StopStroke() {
  if (isHaveFx && isPlayFx) {
    if (fxCutHair) fxCutHair->Stop();
    isPlayFx = false;
  }
  ActionCleanBase::StopStroke();
}

void ActionMultiClean::End() {
  if (isHaveFx && fxCutHair) fxCutHair->Stop();
  isPlayFx = false;
  ActionCleanBase::End();
}

void ActionMultiClean::OnOfferOpened() { ToolScreens::CloseTutorial(); }

void ActionMultiClean::OnItemTaken(LevelController& controller) {
  if (HasFootCaption(controller)) ToolScreens::ShowTutorial(controller.numNow - 1);
}

}  // namespace Tessel
