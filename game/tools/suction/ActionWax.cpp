/*
 * Runs the wax step from the finger's world position. Entering hides the hair, shows the strips
 * and starts input at once; from then on the strip set tells which are left and when the step is
 * over. The strips' group is hidden on the way to the next level, and a resumed level is given
 * that same look directly.
 */
#include "game/tools/suction/ActionWax.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/tools/suction/CheckWax.h"

namespace Tessel {

namespace {
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void ActionWax::Enter() {
  Show(Tut, true);
  for (const auto& object : ObjObjectOff) Show(object, false);
  Show(NewWax, true);
  StartTouchMove();
}

Engine::Vector3 ActionWax::Finger() const {
  const Engine::Camera* camera = MainCamera();
  if (isTouch && camera) {
    const Engine::Vector2 screen = Engine::Input::mousePosition();
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  }
  return ObjectUpdate ? ObjectUpdate->position() : Engine::Vector3{};
}

void ActionWax::Check() {
  if (checkWaxs) checkWaxs->CheckFullPoints(Finger());
}

void ActionWax::End() {
  Show(Tut, false);
  ActionCheckedDrag::End();
}

void ActionWax::NextLevel() {
  Show(NewWax, false);
  ActionCheckedDrag::NextLevel();
}

void ActionWax::EndAction() {
  for (const auto& object : ObjObjectOff) Show(object, false);
  Show(NewWax, false);
  if (checkWaxs) checkWaxs->EndAction();
}

std::vector<Engine::Vector3> ActionWax::PendingTargets() const {
  std::vector<Engine::Vector3> pending = PendingOf(checkWaxs.Get());
  if (!tranformCheck) return pending;
  // The offset from finger to working point, added to each strip so that a tool moved there has
  // its finger on the strip. With the finger at (1, 1), the point at (1, 3) and a strip at (4, 0),
  // the target is (4, 2).
  const Engine::Vector3 held = tranformCheck->position() - Finger();
  for (Engine::Vector3& strip : pending) strip = {strip.x + held.x, strip.y + held.y, strip.z};
  return pending;
}

bool ActionWax::IsGoalReached() const { return ReachedOf(checkWaxs.Get()); }

}  // namespace Tessel
