/*
 * Handles each swelling in two stages: CheckObject takes its point and starts the fade, and the
 * end of the fade raises intCheck. Points and sprites are paired by index, while the flags follow
 * pointsCheck and the count is held against spriteBotox, so both lists need the same length.
 */
#include "game/tools/heat/IcePackManager.h"

#include "engine/core/GameObject.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/heat/ActionIcePack.h"

namespace Tessel {

namespace {
const Engine::OperationTable<IcePackManager> kOperations{{"EndAction", &IcePackManager::EndAction}};
}  // namespace

void IcePackManager::Awake() { TreatmentSpots::MatchFlags(pointsCheck, isCheckDone); }

void IcePackManager::CheckObject(Engine::Vector2 posTouch) {
  for (int hit;
       (hit = TreatmentSpots::TakeFirstInReach(pointsCheck, isCheckDone, posTouch, distanceCheck)) >= 0;)
    DOFadeSprite(hit);
}

void IcePackManager::DOFadeSprite(int i) {
  Engine::SpriteRenderer* swelling =
      i >= 0 && i < static_cast<int>(spriteBotox.size()) ? spriteBotox[i].Get() : nullptr;
  TreatmentSpots::FadeOut(swelling, *this, [this] {
    ++intCheck;
    // Equality makes the pack end once: of three swellings, the third fade to finish gets past
    // this line.
    if (intCheck != static_cast<int>(spriteBotox.size())) return;
    if (ActionIcePack* pack = actionIcePack.Get()) {
      pack->End();
      pack->StopTouchMove();
    }
  });
}

void IcePackManager::EndAction() {
  for (const auto& swelling : spriteBotox)
    if (swelling) swelling->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> IcePackManager::PendingPoints() const {
  return TreatmentSpots::Pending(pointsCheck, isCheckDone);
}

bool IcePackManager::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
