/*
 * Counts jabs at one spot and starts one piece's tween for each. A jab counts on the way in, and
 * isNearCheck then blocks another until the tip has gone away. The set becomes full only in
 * CheckFullDone, which is called by name, so the last jab alone does not end the step.
 */
#include "game/tools/suction/CheckItemPoke.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"

namespace Tessel {

namespace {
const Engine::OperationTable<CheckItemPoke> kOperations{
    {"CheckFullDone", &CheckItemPoke::CheckFullDone},
    {"EndAction", &CheckItemPoke::EndAction},
};

// How far a bot's pull-back goes off the spot, well past kAway.
constexpr float kPullBack = 3 * CheckItemPoke::kAway;

void StopToolSound() {
  if (Tessel::SoundManager* sound = Tessel::SoundManager::Instance()) sound->StopFootStep();
}
}  // namespace

void CheckItemPoke::CheckFullPoints(Engine::Vector2 posTouch) {
  if (!pointCheck) return;
  const float distance = Engine::Vector2::Distance(pointCheck->position(), posTouch);
  // Between the two radii the flag keeps its value, so a tip trembling at the edge counts once:
  // 0.07 counts, 0.09 changes nothing, 0.11 clears the flag, and 0.07 then counts again.
  if (distance <= kNear && !isNearCheck) {
    isNearCheck = true;
    if (intCheck < PieceCount() && CreateBots[intCheck]) {
      Engine::DesignerTween& piece = *CreateBots[intCheck];
      piece.gameObject().SetActive(true);
      piece.DOPlay();
    }
    ++intCheck;
    Vibration::Vibrate(kJabVibrationMs);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundCutMong();
  }
  if (distance > kAway) isNearCheck = false;
}

void CheckItemPoke::CheckFullDone() {
  StopToolSound();
  // A completion that comes while jabs are still owed only stops the sound.
  if (intCheck >= PieceCount()) isFullDone = true;
}

void CheckItemPoke::EndAction() {
  StopToolSound();
  for (const auto& piece : CreateBots)
    if (piece) piece->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> CheckItemPoke::PendingPoints() const {
  if (!pointCheck || isFullDone || intCheck >= PieceCount()) return {};
  const Engine::Vector3 spot = pointCheck->position();
  if (!isNearCheck) return {spot};
  // 0.3 along both axes is about 0.42 from the spot, past kAway, so the flag clears before the tip
  // returns.
  return {spot + Engine::Vector3{kPullBack, -kPullBack, 0}, spot};
}

bool CheckItemPoke::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
