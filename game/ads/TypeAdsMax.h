#pragma once

namespace Tessel {

// The ad kinds a mediation controller starts, as bit flags.
enum class TypeAdsMax : int { None = 0, Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };

constexpr TypeAdsMax operator|(TypeAdsMax a, TypeAdsMax b) {
  return static_cast<TypeAdsMax>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TypeAdsMax set, TypeAdsMax flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace Tessel
