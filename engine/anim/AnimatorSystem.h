#pragma once

#include <cstddef>
#include <vector>

#include "engine/anim/AnimationDriver.h"

namespace Engine {

// Advances every enabled animator (and skinned figure) in the frame loop's animation phase, in
// the order they were enabled; animation events fire there. Drivers may be enabled or disabled
// by the events themselves: a newly enabled one starts in the next frame.
class AnimatorSystem {
 public:
  void Register(AnimationDriver* driver);
  void Unregister(AnimationDriver* driver);
  void Update(float scaledDelta, float unscaledDelta);
  void Clear();
  size_t Count() const;

 private:
  std::vector<AnimationDriver*> drivers;  // null = unregistered during an update
  bool updating = false;
};

}  // namespace Engine
