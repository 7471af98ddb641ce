#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Object;
class Tween;
struct TweenRecord;

// Runs every live tween of a world, in the frame loop's tween phase. Tweens started or killed
// by a callback during Update are safe: new ones first move on the next frame, killed ones are
// dropped after the pass.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Room for this many tweens without growing; more still run.
  void SetCapacity(int tweeners);

  Tween Add(std::shared_ptr<TweenRecord> record);
  void Update(float scaledDelta, float unscaledDelta);
  void Clear();          // kills every tween without callbacks
  size_t Count() const;  // live tweens, finished ones kept for restart included

  // Tweens owned by target (by any of its components, when it is a game object).
  int Kill(const Object& target, bool complete = false);
  bool IsTweening(const Object& target) const;  // any of them live and not finished

 private:
  void DropDead();

  std::vector<std::shared_ptr<TweenRecord>> records;
  int passes = 0;  // loops over the records in progress (callbacks can nest them)
};

}  // namespace Engine
