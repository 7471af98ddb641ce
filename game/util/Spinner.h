#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tessel::Utilities {

// Turns its object at a steady speed about each axis, from the angles it had when activated.
class Spinner : public Engine::Component {
 public:
  Engine::Vector3 rotationSpeed{0, 120, 0};  // degrees per second per axis
  Engine::Vector3 lastEulerAngles;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace Tessel::Utilities
