#include "engine/scratch/MaskBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

void MaskBuffer::Resize(int width, int height, uint8_t fill) {
  w = std::max(width, 1);
  h = std::max(height, 1);
  pixels.assign(static_cast<size_t>(w) * h, fill);
  MarkDirty(0, 0, w, h);
  ++changes;
}

void MaskBuffer::Fill(uint8_t value) {
  std::memset(pixels.data(), value, pixels.size());
  MarkDirty(0, 0, w, h);
  ++changes;
}

void MaskBuffer::SetBrush(float r, float hardness) {
  radius = std::clamp(r, 0.5f, 2048.0f);
  hardness = std::clamp(hardness, 0.0f, 1.0f);
  kernelSize = static_cast<int>(std::ceil(radius)) * 2 + 1;
  kernel.assign(static_cast<size_t>(kernelSize) * kernelSize, 0);
  inverse.assign(kernel.size(), 255);
  spanStart.assign(kernelSize, 0);
  spanEnd.assign(kernelSize, 0);
  const float centre = (kernelSize - 1) / 2.0f;
  const float inner = radius * hardness;
  for (int y = 0; y < kernelSize; ++y) {
    int first = kernelSize, last = -1;
    for (int x = 0; x < kernelSize; ++x) {
      const float d = std::hypot(x - centre, y - centre);
      float strength = 1.0f;
      if (d >= radius) {
        strength = 0;
      } else if (d > inner) {
        const float t = (radius - d) / std::max(radius - inner, 1e-3f);  // 1 at inner edge → 0 at rim
        strength = t * t * (3 - 2 * t);
      }
      const auto v = static_cast<uint8_t>(std::lround(strength * 255));
      kernel[static_cast<size_t>(y) * kernelSize + x] = v;
      inverse[static_cast<size_t>(y) * kernelSize + x] = static_cast<uint8_t>(255 - v);
      if (v) {
        first = std::min(first, x);
        last = x;
      }
    }
    spanStart[y] = first;
    spanEnd[y] = last + 1;
  }
}

bool MaskBuffer::Stamp(float cx, float cy, bool erase) {
  if (kernel.empty()) SetBrush(radius);
  const int half = kernelSize / 2;
  const int left = static_cast<int>(std::lround(cx)) - half;
  const int top = static_cast<int>(std::lround(cy)) - half;
  const int ky0 = std::max(0, -top), ky1 = std::min(kernelSize, h - top);
  const int kx0 = std::max(0, -left), kx1 = std::min(kernelSize, w - left);
  if (ky0 >= ky1 || kx0 >= kx1) return false;
  for (int ky = ky0; ky < ky1; ++ky) {
    const int s = std::max(kx0, spanStart[ky]), e = std::min(kx1, spanEnd[ky]);
    if (s >= e) continue;
    uint8_t* dst = pixels.data() + static_cast<size_t>(top + ky) * w + left + s;
    const size_t n = static_cast<size_t>(e - s);
    // Plain loops over bytes: the compiler turns each into packed min/max instructions.
    if (erase) {
      const uint8_t* src = inverse.data() + static_cast<size_t>(ky) * kernelSize + s;
      for (size_t i = 0; i < n; ++i) dst[i] = std::min(dst[i], src[i]);
    } else {
      const uint8_t* src = kernel.data() + static_cast<size_t>(ky) * kernelSize + s;
      for (size_t i = 0; i < n; ++i) dst[i] = std::max(dst[i], src[i]);
    }
    touched += n;
  }
  MarkDirty(left + kx0, top + ky0, left + kx1, top + ky1);
  ++changes;
  return true;
}

bool MaskBuffer::StampLine(float x0, float y0, float x1, float y1, bool erase) {
  const float length = std::hypot(x1 - x0, y1 - y0);
  const float spacing = std::max(radius * 0.25f, 0.5f);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
  bool any = false;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    any |= Stamp(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, erase);
  }
  return any;
}

void MaskBuffer::MarkDirty(int x0, int y0, int x1, int y1) {
  if (dirtyRect.Empty()) {
    dirtyRect = {x0, y0, x1, y1};
    return;
  }
  dirtyRect.x0 = std::min(dirtyRect.x0, x0);
  dirtyRect.y0 = std::min(dirtyRect.y0, y0);
  dirtyRect.x1 = std::max(dirtyRect.x1, x1);
  dirtyRect.y1 = std::max(dirtyRect.y1, y1);
}

}  // namespace Engine
