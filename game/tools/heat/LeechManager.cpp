/*
 * Tracks the leeches in two stages, hit and dropped. CheckFullPoints flags a leech and plays its
 * drop tween; the completion returns by name through Invoke as CheckFullDone, which raises
 * intCheck and finally sets isFullDone for the lighter to poll. EndAction only hides the leeches
 * and leaves the flags and the count as they are.
 */
#include "game/tools/heat/LeechManager.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"

namespace Tessel {

namespace {
const Engine::OperationTable<LeechManager> kOperations{
    {"CheckFullDone", &LeechManager::CheckFullDone},
    {"EndAction", &LeechManager::EndAction},
};
}  // namespace

void LeechManager::Awake() { isCheckDone.resize(CreateBots.size(), false); }

void LeechManager::CheckFullPoints(Engine::Vector2 posTouch) {
  isCheckDone.resize(CreateBots.size(), false);  // designers may add leeches after creation
  for (std::size_t i = 0; i < CreateBots.size(); ++i) {
    Engine::DesignerTween* drop = CreateBots[i].Get();
    if (isCheckDone[i] || !drop ||
        Engine::Vector2::Distance(drop->transform().position(), posTouch) > distanceCheck)
      continue;
    // Flagged at the hit, not at the end of the drop, so a flame that lingers in reach does not
    // start the tween again.
    isCheckDone[i] = true;
    drop->DOPlay();
    Vibration::Vibrate(kHitVibrationMs);
  }
}

void LeechManager::CheckFullDone() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  ++intCheck;
  if (intCheck >= static_cast<int>(CreateBots.size())) isFullDone = true;
}

void LeechManager::EndAction() {
  for (const auto& drop : CreateBots)
    if (drop) drop->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> LeechManager::PendingPoints() const {
  std::vector<Engine::Vector3> points;
  for (std::size_t i = 0; i < CreateBots.size(); ++i)
    if (CreateBots[i] && (i >= isCheckDone.size() || !isCheckDone[i]))
      points.push_back(CreateBots[i]->transform().position());
  return points;
}

bool LeechManager::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
