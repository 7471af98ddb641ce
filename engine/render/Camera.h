#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/EnabledList.h"
#include "engine/render/ScreenView.h"

namespace Engine {

// An orthographic camera over the 1080 x 1920 reference screen. It looks from its object's
// world position (x, y) along +z; its rotation is ignored. Screen points are in Input's
// space: origin bottom left, y up, z = distance in front of the camera.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, in world units
  Color backgroundColor = Color::FromHex(0x2b2340);

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();  // enabled, in the order they were enabled

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

  float aspect() const;         // width over height of the screen
  float pixelsPerUnit() const;  // screen pixels per world unit
  ScreenView View() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  EnabledList<Camera>::Membership membership;
};

}  // namespace Engine
