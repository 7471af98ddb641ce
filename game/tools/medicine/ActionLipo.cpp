/*
 * Runs the cannula step by passing the check point's position to the manager of its single spot
 * and by reporting that spot as target and goal.
 */
#include "game/tools/medicine/ActionLipo.h"

#include "game/tools/medicine/LipoManager.h"

namespace Tessel {

void ActionLipo::Enter() {
  ActionBase::Enter();
  if (tutMove) tutMove->SetActive(true);
}

void ActionLipo::UpdateInGame() {
  if (!isStartUpdate) return;
  MoveMouse();
}

void ActionLipo::Check() {
  if (lipoManager && tranformCheck) lipoManager->CheckObject(tranformCheck->position());
}

void ActionLipo::EndAction() {
  if (lipoManager) lipoManager->EndAction();
}

std::vector<Engine::Vector3> ActionLipo::PendingTargets() const {
  const Engine::Transform* spot = lipoManager ? lipoManager->pointsCheck.Get() : nullptr;
  // A spot that is not null implies a manager, so the second test may dereference it.
  if (!spot || lipoManager->isCheckDone) return {};
  return {spot->position()};
}

// True as soon as the spot is taken, before the push and the fade.
bool ActionLipo::IsGoalReached() const { return !lipoManager || lipoManager->CheckDone(); }

}  // namespace Tessel
