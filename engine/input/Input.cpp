#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace Engine {

void Input::Queue(PointerKind kind, Vector2 p) { pending.push_back({kind, p}); }

void Input::BeginFrame() {
  down = up = false;
  for (const auto& e : pending) {
    position = e.position;
    if (e.kind == PointerKind::Down && !pressed) {
      pressed = true;
      down = true;
      pressPosition = e.position;
    } else if (e.kind == PointerKind::Up && pressed) {
      pressed = false;
      up = true;
    }
  }
  pending.clear();
  held = pressed;
}

void Input::Clear() {
  pending.clear();
  down = held = up = pressed = false;
}

bool Input::GetMouseButtonDown(int) { return World::Current().input.down; }
bool Input::GetMouseButton(int) { return World::Current().input.held; }
bool Input::GetMouseButtonUp(int) { return World::Current().input.up; }
Vector2 Input::mousePosition() { return World::Current().input.position; }
Vector2 Input::mouseDownPosition() { return World::Current().input.pressPosition; }

}  // namespace Engine
