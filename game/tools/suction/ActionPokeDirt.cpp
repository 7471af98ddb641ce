/*
 * Hands the tool's working point to the dirt spot and answers where to go next and whether the
 * step is done from that spot's own state.
 */
#include "game/tools/suction/ActionPokeDirt.h"

#include "game/tools/suction/CheckItemPoke.h"

namespace Tessel {

void ActionPokeDirt::Check() {
  if (checkItemPoke && tranformCheck) checkItemPoke->CheckFullPoints(tranformCheck->position());
}

void ActionPokeDirt::EndAction() {
  if (checkItemPoke) checkItemPoke->EndAction();
}

std::vector<Engine::Vector3> ActionPokeDirt::PendingTargets() const { return PendingOf(checkItemPoke.Get()); }

bool ActionPokeDirt::IsGoalReached() const { return ReachedOf(checkItemPoke.Get()); }

}  // namespace Tessel
