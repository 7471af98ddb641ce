/*
 * Leads the syringe through its spots one injection at a time. CheckObject takes and counts a
 * spot, and MoveZip stores its index, raises isInjecting and starts the flight. The end of the
 * push comes back through EndPush, which lowers the flag, fades the stored spot's blemish and
 * either ends the step or returns the syringe to the finger.
 */
#include "game/tools/medicine/BotoxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/medicine/ActionBotox.h"

namespace Tessel {

namespace {

const Engine::OperationTable<BotoxManager> kOperations{
    {"DOFadeSprite", &BotoxManager::DOFadeSprite},
    {"EndAction", &BotoxManager::EndAction},
};

// An index outside the list gives null, so a list that is too short skips its effect.
template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

}  // namespace

void BotoxManager::Awake() { TreatmentSpots::MatchFlags(pointsCheck, isCheckDone); }

void BotoxManager::CheckObject(Engine::Vector2 posTouch) {
  const int hit = TreatmentSpots::TakeFirstInReach(pointsCheck, isCheckDone, posTouch, distanceCheck);
  if (hit < 0) return;
  ++intCheck;
  MoveZip(hit);
}

void BotoxManager::MoveZip(int num) {
  ActionBotox* syringe = actionBotox.Get();
  if (!syringe) {
    Engine::Log::Warning("BotoxManager on " + gameObject().name + ": no syringe");
    return;
  }
  // Set only once a syringe is known, because only the end of its push clears isInjecting.
  numMove = num;
  isInjecting = true;
  if (Engine::GameObject* marker = At(syringe->tutMoves, num)) marker->SetActive(false);
  TreatmentSpots::FlyToPush(*syringe, At(posMove, num), *this);
}

void BotoxManager::DOFadeSprite() { TreatmentSpots::FadeOut(At(spriteBotox, numMove), *this); }

// Compares spots taken with the number of blemishes, so spriteBotox and pointsCheck must have the
// same length. It turns true when the last spot is taken, before its push.
bool BotoxManager::CheckDone() const { return intCheck == static_cast<int>(spriteBotox.size()); }

void BotoxManager::EndPush() {
  ActionBotox* syringe = actionBotox.Get();
  if (!isInjecting || !syringe) return;  // a push the animation replays changes nothing
  isInjecting = false;
  // Reads numMove, so it must come before the finger can take another spot and overwrite the
  // index.
  DOFadeSprite();
  if (CheckDone()) {
    syringe->End();
    return;
  }
  ToolAnimator::SetBool(*syringe, "isPull", true);
  ToolAnimator::SetBool(*syringe, TreatmentSpots::kPush, false);
  syringe->StartTouchMove();
}

void BotoxManager::EndAction() {
  for (const auto& blemish : spriteBotox)
    if (blemish) blemish->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> BotoxManager::PendingPoints() const {
  return TreatmentSpots::Pending(pointsCheck, isCheckDone);
}

bool BotoxManager::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
