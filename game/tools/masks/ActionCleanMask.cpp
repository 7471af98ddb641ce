/*
 * Turns the shared scratch mask to erasing when touch starts, then lets UpdateStroke run each
 * frame and call End once the check points are passed.
 */
#include "game/tools/masks/ActionCleanMask.h"

#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

void ActionCleanMask::StartTouchMove() {
  ActionBase::StartTouchMove();
  if (!scratchMask) return;
  scratchMask->SetErasePoint(tranformCheck.Get());
  scratchMask->SetMode(Engine::ScratchMask::Mode::Erase);
}

void ActionCleanMask::UpdateInGame() { UpdateStroke(); }

void ActionCleanMask::End() {
  StopToolSound();
  ExitSlide::Start(*this);
  // The points can all be passed with paint left between them, so the whole mask object is hidden.
  HideMask();
  ToolScreens::Praise();
}

void ActionCleanMask::EndAction() { HideMask(); }

void ActionCleanMask::PlayStrokeSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundXoaMask();
}

}  // namespace Tessel
