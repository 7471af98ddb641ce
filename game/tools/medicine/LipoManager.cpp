/*
 * Takes the single liposuction spot from reach to slim body. CheckObject accepts it once and
 * MoveZip sends the cannula off to push; the end of the push calls DOFadeSprite, whose completion
 * hands the step over and swaps the pictures through EndAction.
 */
#include "game/tools/medicine/LipoManager.h"

#include "engine/core/Log.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/medicine/ActionLipo.h"

namespace Tessel {

namespace {
const Engine::OperationTable<LipoManager> kOperations{
    {"MoveZip", &LipoManager::MoveZip},
    {"DOFadeSprite", &LipoManager::DOFadeSprite},
    {"EndAction", &LipoManager::EndAction},
};
}  // namespace

void LipoManager::CheckObject(Engine::Vector2 posTouch) {
  const Engine::Transform* spot = pointsCheck.Get();
  // Only a greater distance is refused: with the default 0.5, exactly 0.5 takes the spot and 0.51
  // does not.
  if (isCheckDone || !spot || Engine::Vector2::Distance(spot->position(), posTouch) > distanceCheck) return;
  isCheckDone = true;
  MoveZip();
}

void LipoManager::MoveZip() {
  ActionLipo* cannula = actionLipo.Get();
  if (!cannula) {
    Engine::Log::Warning("LipoManager on " + gameObject().name + ": no cannula");
    return;
  }
  // The marker has done its work once the cannula is on its way.
  if (cannula->tutMove) cannula->tutMove->SetActive(false);
  TreatmentSpots::FlyToPush(*cannula, posMove.Get(), *this);
}

void LipoManager::DOFadeSprite() {
  if (isFading) return;  // the push animation may end twice; the fat fades once
  isFading = true;
  // The swap waits for the fade to complete, or the fat would vanish at once.
  TreatmentSpots::FadeOut(spriteBotox.Get(), *this, [this] {
    if (ActionLipo* cannula = actionLipo.Get()) cannula->NextLevel();
    EndAction();
  });
}

// Only switches objects on or off and leaves isCheckDone alone, so it can run without a push and
// can be repeated.
void LipoManager::EndAction() {
  if (spriteBotox) spriteBotox->gameObject().SetActive(false);
  if (ActionLipo* cannula = actionLipo.Get(); cannula && cannula->tutMove) cannula->tutMove->SetActive(false);
  for (const auto& object : objTurnOn)
    if (object) object->SetActive(true);
}

bool LipoManager::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
