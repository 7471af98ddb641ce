/*
 * Drags the bottle over the blob set until the set reports that it is full, then stops touch and
 * slides the bottle out. Check passes the tip position on, and the set keeps the flags and the
 * count, so this class holds no progress of its own. The squeeze animation belongs to the hair
 * variant only.
 */
#include "game/tools/hair/ActionShampoo.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortedRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/hair/CheckItemShampoo.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionShampoo> kOperations{{"End", &ActionShampoo::End}};
}  // namespace

void ActionShampoo::StartTouchMove() {
  ActionBase::StartTouchMove();
  // The layer changes only once touch begins, so during its entrance the bottle still has the
  // layer set in the scene.
  if (!isCutEarring || !ObjectUpdate) return;
  if (auto* renderer = ObjectUpdate->gameObject().GetComponent<Engine::SortedRenderer>())
    renderer->sortingLayerName = kEarringLayer;
}

void ActionShampoo::UpdateInGame() {
  if (!isStartUpdate) return;
  // Polled each frame rather than in Check, because completion follows the blobs' tweens and can
  // come after the last hit.
  if (checkItemShampoo && checkItemShampoo->isFullDone) {
    StopTouchMove();
    End();
    return;
  }
  // The bottle squeezes while the finger is down.
  if (typeShampoo == TypeShampoo::HAIR) ToolAnimator::SetBool(*this, "isPlay", isTouch);
  MoveMouse();
}

void ActionShampoo::Check() {
  if (checkItemShampoo && tranformCheck) checkItemShampoo->CheckFullPoints(tranformCheck->position());
}

void ActionShampoo::End() {
  // Stops the sound before the tool leaves, so that it does not run on through the exit slide.
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  ExitSlide::Start(*this);
}

void ActionShampoo::EndAction() {
  if (checkItemShampoo) checkItemShampoo->EndAction();
}

// Hides the blobs without going through EndAction, so clearing them away does not bring the
// finished foam back.
void ActionShampoo::ClearLeftovers() {
  if (checkItemShampoo) checkItemShampoo->HideBlobs();
}

bool ActionShampoo::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

std::vector<Engine::Vector3> ActionShampoo::PendingTargets() const {
  return PendingOf(checkItemShampoo.Get());
}

bool ActionShampoo::IsGoalReached() const { return ReachedOf(checkItemShampoo.Get()); }

}  // namespace Tessel
