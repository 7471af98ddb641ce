/*
 * Runs the cream step on top of the wound manager. StartAnim adds a sound and a short vibration to
 * the base behaviour, Check offers the check point's position to the manager, and the manager
 * calls End once its last blob is counted.
 */
#include "game/tools/medicine/ActionMedicine.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/medicine/MedicineManager.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionMedicine> kOperations{{"End", &ActionMedicine::End}};
}  // namespace

void ActionMedicine::StartAnim() {
  ActionBase::StartAnim();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBatNap();
  Vibration::Vibrate(kCapVibrationMs);
}

void ActionMedicine::UpdateInGame() {
  if (!isStartUpdate) return;
  MoveMouse();
}

void ActionMedicine::Check() {
  if (medicineManager && tranformCheck) medicineManager->CheckPoints(tranformCheck->position());
}

void ActionMedicine::End() { ExitSlide::Start(*this); }

void ActionMedicine::EndAction() {
  if (medicineManager) medicineManager->EndAction();
}

std::vector<Engine::Vector3> ActionMedicine::PendingTargets() const {
  return medicineManager ? medicineManager->PendingPoints() : std::vector<Engine::Vector3>{};
}

// Follows finished blobs, not treated wounds: with three wounds dabbed and two blobs counted, 2 >=
// 3 is false and the step still waits.
bool ActionMedicine::IsGoalReached() const { return !medicineManager || medicineManager->IsAllHealed(); }

bool ActionMedicine::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
