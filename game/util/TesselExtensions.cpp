#include "game/util/TesselExtensions.h"

namespace Tessel::Utilities {

Engine::Vector3 TesselExtensions::Set(Engine::Vector3 v, std::optional<float> x, std::optional<float> y,
                                      std::optional<float> z) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

Engine::Vector3 TesselExtensions::ToVectorXZ(Engine::Vector2 v) { return {v.x, 0, v.y}; }

}  // namespace Tessel::Utilities
