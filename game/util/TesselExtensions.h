#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Tessel::Utilities {

// Vector helpers used by the lobby pet.
class TesselExtensions {
 public:
  // A copy of v with each given component replaced: Set(v, std::nullopt, 5) changes only y.
  static Engine::Vector3 Set(Engine::Vector3 v, std::optional<float> x = std::nullopt,
                             std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
  // Lifts a point of the ground plane into 3D: (v.x, 0, v.y).
  static Engine::Vector3 ToVectorXZ(Engine::Vector2 v);
};

}  // namespace Tessel::Utilities
