#pragma once

#include <cstdint>

namespace Engine {

// Frame time of the current world. Scaled values follow timeScale (0 = paused); unscaled
// values follow the clock that drives the frame loop.
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not replayed as a burst of steps
  double fixedTime = 0;
  double fixedAccumulator = 0;
  int64_t frameCount = 0;
};

// Static access to the current world's time, for game code.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static int64_t frameCount();
};

}  // namespace Engine
