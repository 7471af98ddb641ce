#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/util/Quaternion.h"

namespace Tessel::Utilities {

// Puts its object back into a recorded pose each time it is activated.
class PresetPositioner : public Engine::Component {
 public:
  bool canSet = false;
  bool isLocally = true;  // local position and rotation, else world ones
  Engine::Vector3 presetPosition;
  Quaternion presetRotation;
  Engine::Vector3 presetScale{1, 1, 1};

  // Records the object's current pose into the preset fields (a designer's editing action).
  void SetPosition();

  bool Invoke(std::string_view operation) override;

 protected:
  void OnEnable() override;
};

}  // namespace Tessel::Utilities
