#include "engine/time/DeviceClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/World.h"

namespace Engine {

namespace {
bool fixedMode = false;
int64_t fixedBase = 0;
double fixedAt = 0;  // unscaled game time when the base was set
int64_t shift = 0;
bool offsetPinned = false;
int64_t pinnedOffset = 0;

double GameClock() { return World::HasCurrent() ? World::Current().time.unscaledTime : 0.0; }
}  // namespace

int64_t DeviceClock::Now() {
  if (fixedMode) return fixedBase + static_cast<int64_t>(GameClock() - fixedAt) + shift;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + shift;
}

void DeviceClock::SetFixed(int64_t epochSeconds) {
  fixedMode = true;
  fixedBase = epochSeconds;
  fixedAt = GameClock();
  shift = 0;
}

void DeviceClock::Shift(int64_t seconds) { shift += seconds; }

bool DeviceClock::IsFixed() { return fixedMode; }

void DeviceClock::UseSystem() {
  fixedMode = false;
  shift = 0;
}

int64_t DeviceClock::LocalOffset() {
  if (offsetPinned) return pinnedOffset;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

void DeviceClock::SetLocalOffset(int64_t seconds) {
  offsetPinned = true;
  pinnedOffset = seconds;
}

}  // namespace Engine
