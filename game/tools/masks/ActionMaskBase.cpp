/*
 * Runs the frame that painting and wiping share: UpdateStroke ends the step or sets the stroke
 * sound, then moves the tool and updates the mask. Check reports the position of tranformCheck to
 * checkPoints, whose isFullDone UpdateStroke reads. Derived classes supply the sound and the End
 * sequence.
 */
#include "game/tools/masks/ActionMaskBase.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"

namespace Tessel {

namespace {

// End is pure virtual here, so a call through this entry reaches the derived class's own version.
const Engine::OperationTable<ActionMaskBase> kOperations{{"End", &ActionMaskBase::End}};

}  // namespace

void ActionMaskBase::UpdateStroke() {
  if (!isStartUpdate) return;
  // Decided on the touch of the previous frame: the last hit happens in the drag below.
  if (checkPoints && checkPoints->isFullDone) {
    StopTouchMove();
    End();
  } else if (isTouch && scratchMask && scratchMask->IsErasing()) {
    PlayStrokeSound();
  } else {
    StopToolSound();
  }
  MoveMouse();
  // Comes after MoveMouse, so that the mask is updated with the tool where it now stands.
  if (scratchMask) scratchMask->UpdateMask();
}

void ActionMaskBase::Check() {
  if (checkPoints && tranformCheck) checkPoints->CheckFullPoints(tranformCheck->position());
}

void ActionMaskBase::StopToolSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
}

void ActionMaskBase::ShowMaskWhole() {
  if (scratchMask) scratchMask->ShowWhole();
}

void ActionMaskBase::HideMask() {
  if (scratchMask) scratchMask->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> ActionMaskBase::PendingTargets() const { return PendingOf(checkPoints.Get()); }

bool ActionMaskBase::IsGoalReached() const { return ReachedOf(checkPoints.Get()); }

bool ActionMaskBase::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
