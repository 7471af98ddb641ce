/*
 * Watches for the tongue to reach its mark, then finishes the move without the finger. CheckObject
 * accepts the mark once and tweens the tongue to its snap point; Snapped plays the sound and
 * starts the tool's follow-up tween, or ends the step itself if there is none. EndAction sets the
 * final positions directly, with no tween.
 */
#include "game/tools/mouth/CheckMoveTongue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/DesignerTween.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/tools/mouth/ActionMoveTongue.h"

namespace Tessel {

namespace {

const Engine::OperationTable<CheckMoveTongue> kOperations{
    {"EndAction", &CheckMoveTongue::EndAction},
};

Engine::Transform* Tongue(const Engine::Ref<ActionMoveTongue>& tool) {
  return tool ? tool->ObjectUpdate.Get() : nullptr;
}

}  // namespace

void CheckMoveTongue::CheckObject(Engine::Vector2 posTouch) {
  if (isCheckDone || !pointsCheck) return;
  if (Engine::Vector2::Distance(pointsCheck->position(), posTouch) > distanceCheck) return;
  // Set before the snap starts, so further checks during it return early and the tool's next
  // update stops the touch movement.
  isCheckDone = true;
  Engine::Transform* tongue = Tongue(actionMoveTongue);
  if (!tongue || !pointsMove) {
    Engine::Log::Warning("CheckMoveTongue on " + gameObject().name + ": no tongue or no snap point");
    // The mark is already spent and no later check would try again, so the step has to go on
    // without the snap.
    Snapped();
    return;
  }
  Engine::Tweens::Move(*tongue, pointsMove->position(), kSnapSeconds).SetLink(*this).OnComplete([this] {
    Snapped();
  });
}

void CheckMoveTongue::Snapped() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundKeoLuoi();
  Engine::DesignerTween* followUp = actionMoveTongue ? actionMoveTongue->MoveTougeDown.Get() : nullptr;
  if (!followUp) {
    // Nothing would call the step's end: end it here rather than leave the level stuck.
    Engine::Log::Warning("CheckMoveTongue on " + gameObject().name +
                         ": no follow-up tween; the step ends now");
    if (actionMoveTongue) actionMoveTongue->End();
    return;
  }
  followUp->gameObject().SetActive(true);
  followUp->DOPlay();
}

void CheckMoveTongue::EndAction() {
  const ActionMoveTongue* tool = actionMoveTongue.Get();
  if (!tool) return;
  if (Engine::DesignerTween* followUp = tool->MoveTougeDown.Get(); followUp && tool->pointDown) {
    // The follow-up may move another object than its own, so its target comes first.
    Engine::Transform& moved = followUp->target ? *followUp->target : followUp->transform();
    moved.SetPosition(tool->pointDown->position());
  }
  // Placed last, so if the follow-up moves the tongue itself, the snap point wins over pointDown.
  if (Engine::Transform* tongue = tool->ObjectUpdate.Get(); tongue && pointsMove)
    tongue->SetPosition(pointsMove->position());
}

bool CheckMoveTongue::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
