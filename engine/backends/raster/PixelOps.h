#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"

// Premultiplied RGBA pixel arithmetic for the software renderer. A pixel is one 32-bit word
// (bytes R, G, B, A in memory); for arithmetic it is spread into four 16-bit lanes of a 64-bit
// word (R, B, G, A from the low end), so one multiply scales all four channels at once.
namespace Engine::PixelOps {

constexpr uint64_t laneMask = 0x00FF00FF00FF00FFull;

inline uint32_t Load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

inline uint64_t Expand(uint32_t p) { return (p & 0x00FF00FFu) | (uint64_t(p & 0xFF00FF00u) << 24); }
inline uint32_t Pack(uint64_t v) { return uint32_t(v & 0x00FF00FFu) | uint32_t((v >> 24) & 0xFF00FF00u); }
inline uint32_t Alpha(uint64_t v) { return uint32_t(v >> 48); }

// Every lane times factor / 256, factor in 0..256.
inline uint64_t Scale(uint64_t v, uint32_t factor) { return ((v * factor) >> 8) & laneMask; }
// p + (q - p) * w / 256, w in 0..256.
inline uint64_t Lerp(uint64_t p, uint64_t q, uint32_t w) { return ((p * (256 - w) + q * w) >> 8) & laneMask; }

// Source over destination, both premultiplied.
inline uint32_t Over(uint64_t src, uint32_t dst) {
  uint32_t a = Alpha(src);
  if (a >= 255) return Pack(src);
  return Pack(src + Scale(Expand(dst), 256 - a));
}

// A straight colour as premultiplied lanes, 0..255.
inline uint64_t PremultipliedLanes(Color c) {
  auto channel = [&](float v) {
    return uint64_t(std::lround(Mathf::Clamp01(v) * Mathf::Clamp01(c.a) * 255));
  };
  return channel(c.r) | (channel(c.b) << 16) | (channel(c.g) << 32) |
         (uint64_t(std::lround(Mathf::Clamp01(c.a) * 255)) << 48);
}

// A colour that multiplies a premultiplied pixel: four factors 0..256.
struct Tint {
  uint32_t r = 256, g = 256, b = 256, a = 256;
  static Tint From(Color c) {
    auto f = [](float v) { return uint32_t(std::lround(Mathf::Clamp01(v) * 256)); };
    float alpha = Mathf::Clamp01(c.a);
    return {f(c.r * alpha), f(c.g * alpha), f(c.b * alpha), f(alpha)};
  }
  bool IsWhite() const { return r == 256 && g == 256 && b == 256 && a == 256; }
  bool IsUniform() const { return r == a && g == a && b == a; }
  uint64_t Apply(uint64_t v) const {
    uint64_t red = ((v & 0xFFFF) * r) >> 8, blue = (((v >> 16) & 0xFFFF) * b) >> 8;
    uint64_t green = (((v >> 32) & 0xFFFF) * g) >> 8, alpha = ((v >> 48) * a) >> 8;
    return red | (blue << 16) | (green << 32) | (alpha << 48);
  }
};

}  // namespace Engine::PixelOps
