#pragma once

namespace Engine {

// Something the animation phase advances each frame (animators, skinned figures). It picks
// scaled or unscaled time itself.
class AnimationDriver {
 public:
  virtual ~AnimationDriver() = default;
  virtual void Advance(float scaledDelta, float unscaledDelta) = 0;
};

}  // namespace Engine
