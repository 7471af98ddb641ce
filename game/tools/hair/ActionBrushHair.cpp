/*
 * Drives the combing step frame by frame: while strands remain it keeps the sound in step with the
 * finger and moves the tool, and once the strand set reports full completion it stops touch and
 * slides the tool out. Check only hands the tip position to the set, which decides what was hit.
 */
#include "game/tools/hair/ActionBrushHair.h"

#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/hair/CheckBrushHair.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionBrushHair> kOperations{{"End", &ActionBrushHair::End}};
}  // namespace

void ActionBrushHair::UpdateInGame() {
  if (!isStartUpdate) return;
  if (checkBrushHair && checkBrushHair->isFullDone) {
    StopTouchMove();
    End();
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    if (isTouch)
      sound->PlaySoundCoToc();
    else
      sound->StopFootStep();
  }
  MoveMouse();
}

void ActionBrushHair::Check() {
  if (checkBrushHair && tranformCheck) checkBrushHair->CheckFullPoints(tranformCheck->position());
}

void ActionBrushHair::End() {
  // The finishing frame returns before the per-frame sound code, so the sound has to be stopped
  // here.
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  ExitSlide::Start(*this);
}

void ActionBrushHair::EndAction() {
  if (checkBrushHair) checkBrushHair->EndAction();
}

// Hides the strands outright, whereas EndAction replays their reaction through the set.
void ActionBrushHair::ClearLeftovers() {
  if (checkBrushHair) checkBrushHair->HideStrands();
}

bool ActionBrushHair::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

std::vector<Engine::Vector3> ActionBrushHair::PendingTargets() const {
  return PendingOf(checkBrushHair.Get());
}

bool ActionBrushHair::IsGoalReached() const { return ReachedOf(checkBrushHair.Get()); }

}  // namespace Tessel
