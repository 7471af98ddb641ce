/*
 * Moves and sounds the pack, while IcePackManager holds the progress. Check hands the position of
 * tranformCheck to the manager, which fades the swellings in reach and, after the last fade, calls
 * End and StopTouchMove on this tool. That is why UpdateInGame has no test for completion.
 */
#include "game/tools/heat/ActionIcePack.h"

#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/heat/IcePackManager.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionIcePack> kOperations{{"End", &ActionIcePack::End}};
}  // namespace

void ActionIcePack::UpdateInGame() {
  if (!isStartUpdate) return;
  if (SoundManager* sound = SoundManager::Instance()) {
    // The button decides only the sound; MoveMouse runs either way.
    if (Engine::Input::GetMouseButton(0))
      sound->PlaySoundSonMoi();
    else
      sound->StopFootStep();
  }
  MoveMouse();
}

void ActionIcePack::Check() {
  if (IcePackManager && tranformCheck) IcePackManager->CheckObject(tranformCheck->position());
}

void ActionIcePack::End() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  ExitSlide::Start(*this);
}

void ActionIcePack::EndAction() {
  if (IcePackManager) IcePackManager->EndAction();
}

std::vector<Engine::Vector3> ActionIcePack::PendingTargets() const {
  return IcePackManager ? IcePackManager->PendingPoints() : std::vector<Engine::Vector3>{};
}

// Without a manager there is nothing to treat, so the goal counts as reached, in line with the
// empty list from PendingTargets.
bool ActionIcePack::IsGoalReached() const { return !IcePackManager || IcePackManager->IsAllGone(); }

bool ActionIcePack::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
