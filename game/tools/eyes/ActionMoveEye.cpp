/*
 * Runs a drag step in which the dragged object can change. A press on a collider from eyesFake
 * makes that eye the moved object, and Check then reports its position to checkMoveEye, which
 * keeps the progress. UpdateInGame watches isFullDone there and starts the exit. The object behind
 * entranceTween serves as the tray: it is animated at the start and slid away at the end.
 */
#include "game/tools/eyes/ActionMoveEye.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/eyes/CheckMoveEye.h"

namespace Tessel {

void ActionMoveEye::OnOfferOpened() {
  for (const auto& spare : eyesFake)
    if (spare) spare->gameObject().SetActive(true);
}

void ActionMoveEye::StartTouchMove() {
  ActionBase::StartTouchMove();
  Engine::DesignerTween* tray = entranceTween.Get();
  Engine::Animator* animator =
      tray ? tray->gameObject().GetComponentInChildren<Engine::Animator>(true) : nullptr;
  if (animator)
    animator->SetBool("isStart", true);
  else
    Engine::Log::Warning("ActionMoveEye on " + gameObject().name + ": the tray has no animator");
}

void ActionMoveEye::UpdateInGame() {
  // Decided on the sockets filled so far, before this frame's pick and drag.
  const bool finished = isStartUpdate && checkMoveEye && checkMoveEye->isFullDone;
  // A socket filled during the base update below is noticed only on the next call.
  if (finished) End();
  ActionScratch::UpdateInGame();
  if (finished) StopTouchMove();
}

void ActionMoveEye::MoveMouse() {
  // Picking comes first so that the base move already works on the new eye.
  PickSpareEye();
  ActionScratch::MoveMouse();
}

// Only a touch that goes down on a spare eye changes which one is dragged.
void ActionMoveEye::PickSpareEye() {
  if (!Engine::Input::GetMouseButton(0) || !Engine::Input::GetMouseButtonDown(0)) return;
  const Engine::Camera* camera = MainCamera();
  if (!camera) return;
  const Engine::Vector2 screen = Engine::Input::mouseDownPosition();
  const Engine::Vector3 finger = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  const Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint(finger);
  if (!hit) return;
  for (const auto& spare : eyesFake) {
    // Compares collider identity, so a hit on anything else keeps the current eye.
    if (spare.Get() != hit) continue;
    Engine::Transform& eye = spare->transform();
    // These fields change together; otherwise one eye would be dragged while another was measured
    // against the sockets.
    ObjectUpdate = &eye;
    tranformCheck = &eye;
    const Engine::Vector3 at = eye.position();
    posFirst = {at.x, at.y};
    return;
  }
}

void ActionMoveEye::Check() {
  if (checkMoveEye && tranformCheck) checkMoveEye->CheckFullPoints(tranformCheck->position());
}

// The tray slides off, not the eye dragged last; it is hidden once the step has handed over.
void ActionMoveEye::End() {
  Engine::DesignerTween* tray = entranceTween.Get();
  if (!tray) {
    // Without a tray, the slide takes whatever ObjectUpdate holds, which may be the last eye
    // picked.
    ExitSlide::Start(*this);
    return;
  }
  // A custom completion replaces the default one, so it has to call NextLevel() itself.
  ExitSlide::Start(*this, tray->transform(), [tool = Engine::Ref<ActionMoveEye>(this)] {
    if (!tool) return;
    tool->NextLevel();
    if (Engine::DesignerTween* slid = tool->entranceTween.Get()) slid->gameObject().SetActive(false);
  });
}

// Masks() is empty for this tool, so the finished look comes from checkMoveEye alone.
void ActionMoveEye::FinishMasks() {
  if (checkMoveEye) checkMoveEye->EndAction();
}

std::vector<Engine::Vector3> ActionMoveEye::PendingTargets() const { return PendingOf(checkMoveEye.Get()); }

bool ActionMoveEye::IsGoalReached() const { return ReachedOf(checkMoveEye.Get()); }

}  // namespace Tessel
