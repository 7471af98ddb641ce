#pragma once

#include <vector>

namespace Engine {

class Animator;

// Advances every enabled animator in the frame loop's animation phase; events fire there.
class AnimatorSystem {
 public:
  void Register(Animator* animator);
  void Unregister(Animator* animator);
  void Update(float scaledDelta, float unscaledDelta);
  void Clear();

 private:
  std::vector<Animator*> animators;
};

}  // namespace Engine
