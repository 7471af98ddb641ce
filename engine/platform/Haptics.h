#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace Engine {

// One vibration of a given length. Logged; the desktop window also shakes its picture briefly.
class Haptics {
 public:
  static void Vibrate(int milliseconds);
  static int Count();  // vibrations since start, for tests and traces
  // Offset to draw the picture at, in reference pixels, at the given real time.
  static Vector2 ShakeOffset(double realTime);
  static void SetClock(std::function<double()> realTime);
};

}  // namespace Engine
