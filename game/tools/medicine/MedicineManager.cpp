/*
 * Heals wounds with blobs of cream and ends the step when enough blobs have finished. CheckPoints
 * marks a wound as treated and BeginClean starts its blob, while CheckDone counts each finished
 * blob; the flags and the count therefore differ while cream is still playing. The count that
 * completes the set changes the faces and sends the tube off.
 */
#include "game/tools/medicine/MedicineManager.h"

#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/medicine/ActionMedicine.h"
#include "game/tools/medicine/ChangeFace.h"

namespace Tessel {

namespace {

const Engine::OperationTable<MedicineManager> kOperations{
    {"CheckDone", &MedicineManager::CheckDone},
    {"EndAction", &MedicineManager::EndAction},
};

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

void Hide(Engine::GameObject* object) {
  if (object) object->SetActive(false);
}

}  // namespace

void MedicineManager::Awake() { TreatmentSpots::MatchFlags(pointsCheck, isCheckDone); }

void MedicineManager::CheckPoints(Engine::Vector2 posTouch) {
  const int hit = TreatmentSpots::TakeFirstInReach(pointsCheck, isCheckDone, posTouch, distanceCheck);
  if (hit >= 0) BeginClean(hit);
}

void MedicineManager::BeginClean(int num) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBoiKem();
  Engine::DesignerTween* blob = At(CleanDone, num);
  if (!blob) {
    // No cream to wait for: the wound goes at once and counts, so the step cannot stall.
    Hide(At(Hurts, num));
    CheckDone();
    return;
  }
  blob->gameObject().SetActive(true);
  // Grows the blob to 0.5 or 1 and hides the wound only once it is covered. The blob's own tween
  // starts alongside and does the counting, so neither waits for the other.
  Engine::Tweens::Scale(blob->transform(), isSmall ? kSmallScale : 1, kGrowSeconds)
      .SetLink(*this)
      .OnComplete([this, num] { Hide(At(Hurts, num)); });
  blob->DOPlay();
}

void MedicineManager::CheckDone() {
  ++intCheck;
  // Equality lets the ending run once: with three wounds the third call passes, while a fourth
  // makes the count 4 and returns.
  if (intCheck != static_cast<int>(pointsCheck.size())) return;
  ChangeFaces();
  if (Tessel::ActionMedicine* tube = ActionMedicine.Get()) {
    tube->End();
    tube->StopTouchMove();
  }
}

void MedicineManager::EndAction() {
  // Leaves intCheck and the flags unchanged and does not send the tube off.
  for (const auto& hurt : Hurts) Hide(hurt.Get());
  ChangeFaces();
}

void MedicineManager::ChangeFaces() {
  for (const auto& face : changeFaces)
    if (face) face->ChangeFaceNew();
}

std::vector<Engine::Vector3> MedicineManager::PendingPoints() const {
  return TreatmentSpots::Pending(pointsCheck, isCheckDone);
}

bool MedicineManager::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
