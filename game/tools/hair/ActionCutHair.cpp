/*
 * Runs cutting and shaving with one loop: move the blade, update the mask, then test for
 * completion. Until the check points are done, effects and sound follow whether the blade is
 * really erasing. typeCut separates the two uses: scissors switch their animator on and off and
 * earn praise at the end, the razor has only its own sound.
 */
#include "game/tools/hair/ActionCutHair.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

namespace {

const Engine::OperationTable<ActionCutHair> kOperations{{"End", &ActionCutHair::End}};

void StopToolSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
}

}  // namespace

void ActionCutHair::UpdateInGame() {
  if (!isStartUpdate) return;
  MoveMouse();
  if (scratchMask) scratchMask->UpdateMask();
  // Tested after the move and the mask update, so the last frame's stroke still reaches the mask.
  if (checkPoints && checkPoints->isFullDone) {
    StopTouchMove();
    End();
    return;
  }
  // Holding the finger down is not enough; a blade that erases nothing is treated as idle.
  if (isTouch && scratchMask && scratchMask->IsErasing())
    StartCutting();
  else
    StopCutting();
}

void ActionCutHair::StartCutting() {
  // StartCutting runs each frame while hair is being cut, so the flag keeps the particles from
  // being restarted every time.
  if (!isPlayFx && fxCutHair) {
    fxCutHair->Play();
    isPlayFx = true;
  }
  SoundManager* sound = SoundManager::Instance();
  if (typeCut == TypeCut::SHAVE) {
    if (sound) sound->PlaySoundCaoRau();
    return;
  }
  ToolAnimator::SetEnabled(*this, true);  // the scissors snip
  if (sound) sound->PlaySoundKeoCut();
}

void ActionCutHair::StopCutting() {
  if (isPlayFx) StopFx();
  // Only the scissors had their animator switched on by StartCutting, so the razor's is left
  // alone.
  if (typeCut == TypeCut::HAIR) ToolAnimator::SetEnabled(*this, false);
  StopToolSound();
}

void ActionCutHair::StopFx() {
  if (fxCutHair) fxCutHair->Stop();
  isPlayFx = false;
}

void ActionCutHair::Check() {
  if (checkPoints && tranformCheck) checkPoints->CheckFullPoints(tranformCheck->position());
}

void ActionCutHair::End() {
  // The finishing branch never reaches StopCutting, so particles, animator and sound are shut down
  // here.
  StopFx();
  if (typeCut == TypeCut::HAIR) {
    ToolScreens::Praise();
    ToolAnimator::SetEnabled(*this, false);
  }
  StopToolSound();
  ExitSlide::Start(*this);
  HideMask();  // no uncut tuft is left behind
}

// A resumed level needs only the finished look, so there is no praise, sound or slide.
void ActionCutHair::EndAction() { HideMask(); }

void ActionCutHair::HideMask() {
  if (scratchMask) scratchMask->gameObject().SetActive(false);
}

bool ActionCutHair::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

std::vector<Engine::Vector3> ActionCutHair::PendingTargets() const { return PendingOf(checkPoints.Get()); }

bool ActionCutHair::IsGoalReached() const { return ReachedOf(checkPoints.Get()); }

}  // namespace Tessel
