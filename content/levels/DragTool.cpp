#include "content/levels/DragTool.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace Content {

using namespace Engine;

void DragTool::Start() { home = transform().position(); }

void DragTool::Update() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Vector3 finger = camera->ScreenToWorldPoint(Input::mousePosition());
  finger.z = 0;
  if (Input::GetMouseButtonDown(0)) {
    dragging = true;
    Tweens::Kill(transform());
    grabOffset = transform().position() - finger;
    if (Vector3::Distance(transform().position(), finger) > 2.5f) grabOffset = {1.2f, 1.2f, 0};
  }
  if (dragging && Input::GetMouseButton(0)) transform().SetPosition(finger + grabOffset);
  for (ScratchMask* mask : masks) mask->UpdateMask();
  if (dragging && !Input::GetMouseButton(0)) {
    dragging = false;
    Tweens::Move(transform(), home, 0.4f);
  }
}

}  // namespace Content
