/*
 * Passes the pipe's working point to the set of bits, whose state gives the targets left and the
 * end of the step.
 */
#include "game/tools/suction/ActionSuck.h"

#include "game/audio/SoundManager.h"
#include "game/tools/suction/CheckSuck.h"

namespace Tessel {

// Runs before the drag, so a lifted finger silences the hum while the step itself goes on.
void ActionSuck::WhileDragged() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (isTouch)
    sound->PlaySoundHut();
  else
    sound->StopFootStep();
}

void ActionSuck::Check() {
  if (checkSuck && tranformCheck) checkSuck->CheckFullPoints(tranformCheck->position());
}

void ActionSuck::EndAction() {
  if (checkSuck) checkSuck->EndAction();
}

std::vector<Engine::Vector3> ActionSuck::PendingTargets() const { return PendingOf(checkSuck.Get()); }

bool ActionSuck::IsGoalReached() const { return ReachedOf(checkSuck.Get()); }

}  // namespace Tessel
