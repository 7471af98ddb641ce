#pragma once

#include <cstddef>

namespace Engine {

// Runs every live tween of a world, in the frame loop's tween phase.
class TweenManager {
 public:
  void Update(float scaledDelta, float unscaledDelta);
  void Clear();
  size_t Count() const;
};

}  // namespace Engine
