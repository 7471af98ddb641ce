#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The one random source of a run. The simulator seeds it so equal seeds give equal runs.
class Random {
 public:
  static void Seed(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]

 private:
  static std::mt19937_64& Engine();
};

}  // namespace Engine
