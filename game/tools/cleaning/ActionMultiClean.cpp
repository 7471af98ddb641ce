#include "game/tools/cleaning/ActionMultiClean.h"

#include "game/level/LevelController.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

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

void ActionMultiClean::OnItemTaken(LevelController& controller) { ToolScreens::ShowFootTutorial(controller); }

}  // namespace Tessel
