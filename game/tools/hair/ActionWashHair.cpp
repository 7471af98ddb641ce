/*
 * Runs the rinse: entering ties the mask's erase point to the tool tip, taking touch starts the
 * water animation and its sound, and each frame moves the tool and wipes the mask. Completion
 * depends on the blob set alone, not on how much of the mask is gone. End switches the water off
 * and starts the exit slide.
 */
#include "game/tools/hair/ActionWashHair.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/common/ToolScreens.h"
#include "game/tools/hair/CheckWashHair.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionWashHair> kOperations{{"End", &ActionWashHair::End}};
}  // namespace

void ActionWashHair::Enter() {
  ActionBase::Enter();
  // Without this point the mask would not follow the tip; it is set on entry, before any update
  // wipes.
  if (scratchMask) scratchMask->SetErasePoint(tranformCheck.Get());
}

void ActionWashHair::StartTouchMove() {
  ActionBase::StartTouchMove();
  ToolAnimator::SetBool(*this, "isStart", true);
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (typeWash == TypeWash::TOOTH)
    sound->PlaySoundShowerTien();
  else
    sound->PlaySoundBotBia();
}

void ActionWashHair::UpdateInGame() {
  if (!isStartUpdate) return;
  if (checkWashHair && checkWashHair->isFullDone) {
    StopTouchMove();
    End();
    return;
  }
  MoveMouse();
  // The mask is updated after the move so that it wipes at this frame's position; a step that
  // rinses only blobs leaves it untouched.
  if (!isNotWashDirty && scratchMask) scratchMask->UpdateMask();
}

void ActionWashHair::Check() {
  if (checkWashHair && tranformCheck) checkWashHair->CheckFullPoints(tranformCheck->position());
}

void ActionWashHair::End() {
  ToolAnimator::SetBool(*this, "isStart", false);
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  ExitSlide::Start(*this);
  // Dirt may remain when the last blob is counted, so the whole mask is hidden.
  HideMask();
  // Praise is for hair only; rinsing teeth ends without it.
  if (typeWash == TypeWash::HAIR) ToolScreens::Praise();
}

// Both results are restored: the mask goes, and the set brings its blobs to their finished state.
void ActionWashHair::EndAction() {
  HideMask();
  if (checkWashHair) checkWashHair->EndAction();
}

void ActionWashHair::HideMask() {
  if (scratchMask) scratchMask->gameObject().SetActive(false);
}

bool ActionWashHair::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

std::vector<Engine::Vector3> ActionWashHair::PendingTargets() const { return PendingOf(checkWashHair.Get()); }

bool ActionWashHair::IsGoalReached() const { return ReachedOf(checkWashHair.Get()); }

}  // namespace Tessel
