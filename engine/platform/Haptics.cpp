#include "engine/platform/Haptics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
int vibrations = 0;
double shakeUntil = -1;
double shakeLength = 0;
std::function<double()>& HapticClock() {
  static std::function<double()> clock;
  return clock;
}
}  // namespace

void Haptics::Vibrate(int milliseconds) {
  ++vibrations;
  Log::Info("haptics: vibrate " + std::to_string(milliseconds) + " ms");
  if (HapticClock() && milliseconds > 0) {
    shakeLength = std::min(milliseconds, 400) / 1000.0;
    shakeUntil = HapticClock()() + shakeLength;
  }
}

int Haptics::Count() { return vibrations; }

Vector2 Haptics::ShakeOffset(double realTime) {
  if (realTime >= shakeUntil || shakeLength <= 0) return {};
  const double left = (shakeUntil - realTime) / shakeLength;  // 1 → 0
  const float amplitude = static_cast<float>(10.0 * left);
  return {amplitude * static_cast<float>(std::sin(realTime * 90.0)),
          amplitude * static_cast<float>(std::cos(realTime * 70.0))};
}

void Haptics::SetClock(std::function<double()> realTime) { HapticClock() = std::move(realTime); }

}  // namespace Engine
