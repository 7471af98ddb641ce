/*
 * Lets the player drag the tongue until the mark's checker reports it reached. Check passes on the
 * check point's position; the checker then snaps the tongue and starts the follow-up tween, and
 * End closes the step with the tongue still shown.
 */
#include "game/tools/mouth/ActionMoveTongue.h"

#include "engine/core/GameObject.h"
#include "game/tools/mouth/CheckMoveTongue.h"

namespace Tessel {

namespace {

const Engine::OperationTable<ActionMoveTongue> kOperations{
    {"End", &ActionMoveTongue::End},
};

}  // namespace

void ActionMoveTongue::UpdateInGame() {
  if (!isStartUpdate) return;
  // Comes before MoveMouse so that the finger does not pull against the snap in the same frame.
  if (checkMoveTongue && checkMoveTongue->isCheckDone) StopTouchMove();
  MoveMouse();
}

void ActionMoveTongue::Check() {
  if (checkMoveTongue && tranformCheck) checkMoveTongue->CheckObject(tranformCheck->position());
}

void ActionMoveTongue::EndAction() {
  if (checkMoveTongue) checkMoveTongue->EndAction();
}

// Handing over hides the moved object, but the pulled tongue stays in view.
void ActionMoveTongue::End() {
  // Must come before the object is switched on, or the hiding would undo it.
  NextLevel();
  if (ObjectUpdate) ObjectUpdate->gameObject().SetActive(true);
}

std::vector<Engine::Vector3> ActionMoveTongue::PendingTargets() const {
  const CheckMoveTongue* mark = checkMoveTongue.Get();
  if (!mark || mark->isCheckDone || !mark->pointsCheck) return {};
  return {mark->pointsCheck->position()};
}

// True once the mark is reached, even while the snap and the follow-up still run.
bool ActionMoveTongue::IsGoalReached() const { return !checkMoveTongue || checkMoveTongue->isCheckDone; }

bool ActionMoveTongue::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
