#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/EnabledList.h"

namespace Engine {

namespace {
constexpr float smallestSize = 1e-4f;  // a zero size would divide by zero
}

Camera* Camera::main() {
  const std::vector<Camera*>& cameras = allCameras();
  for (Camera* c : cameras)
    if (c->gameObject().tag == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledList<Camera>::Current().Items(); }

void Camera::OnEnable() { membership.Join(this); }
void Camera::OnDisable() { membership.Leave(); }

float Camera::aspect() const { return static_cast<float>(Screen::width) / Screen::height; }

float Camera::pixelsPerUnit() const {
  return Screen::height / (2.0f * std::max(orthographicSize, smallestSize));
}

ScreenView Camera::View() const {
  const Vector3 p = transform().position();
  return {{p.x, p.y}, pixelsPerUnit()};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 p = transform().position();
  const float unitsPerPixel = 1.0f / pixelsPerUnit();
  return {p.x + (screen.x - Screen::width * 0.5f) * unitsPerPixel,
          p.y + (screen.y - Screen::height * 0.5f) * unitsPerPixel, p.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 p = transform().position();
  const float ppu = pixelsPerUnit();
  return {Screen::width * 0.5f + (world.x - p.x) * ppu, Screen::height * 0.5f + (world.y - p.y) * ppu,
          world.z - p.z};
}

}  // namespace Engine
