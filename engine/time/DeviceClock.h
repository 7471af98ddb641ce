#pragma once

#include <cstdint>

namespace Engine {

// The device wall clock in seconds since the epoch (UTC; add LocalOffset() for local time). Real runs read the
// system clock; the simulator sets it once and then lets it run with the game's unscaled time,
// so day changes and 30-minute timers are reproducible.
class DeviceClock {
 public:
  static int64_t Now();
  // From now on Now() answers `epochSeconds` plus the unscaled game time since this call.
  static void SetFixed(int64_t epochSeconds);
  static void Shift(int64_t seconds);  // moves the clock (also on real runs)
  static void UseSystem();
  static bool IsFixed();
  // UTC offset of the local time zone, in seconds; the simulator pins it to 0.
  static int64_t LocalOffset();
  static void SetLocalOffset(int64_t seconds);
};

}  // namespace Engine
