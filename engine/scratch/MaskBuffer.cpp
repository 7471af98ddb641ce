#include "engine/scratch/MaskBuffer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// One counter for every mask of the process, so a version never repeats across masks.
std::atomic<uint64_t> versionCounter{1};
}  // namespace

void MaskBuffer::Changed() { changes = versionCounter.fetch_add(1); }

void MaskBuffer::NewGeneration() {
  previous = current;
  current = {changes, {}};
}

MaskRect MaskBuffer::ChangedSince(uint64_t sinceVersion) const {
  Dirty d;
  if (sinceVersion >= changes) return {};
  if (sinceVersion >= current.since)
    d = current.area;
  else if (sinceVersion >= previous.since && previous.since > 0)
    d = Union(previous.area, current.area);
  else
    return {0, 0, w, h};
  return {d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
}

MaskBuffer::Dirty MaskBuffer::Union(Dirty a, Dirty b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void MaskBuffer::Resize(int width, int height, uint8_t fill) {
  w = std::max(width, 1);
  h = std::max(height, 1);
  pixels.assign(static_cast<size_t>(w) * h, fill);
  sum = static_cast<uint64_t>(fill) * pixels.size();
  previous = current = {};
  MarkDirty(0, 0, w, h);
  Changed();
}

void MaskBuffer::Fill(uint8_t value) {
  std::memset(pixels.data(), value, pixels.size());
  sum = static_cast<uint64_t>(value) * pixels.size();
  MarkDirty(0, 0, w, h);
  Changed();
}

void MaskBuffer::SetBrush(float r, float hardness) {
  r = std::clamp(r, 0.5f, 2048.0f);
  hardness = std::clamp(hardness, 0.0f, 1.0f);
  if (!kernel.empty() && r == radius && hardness == brushHardness) return;  // tools set it every frame
  radius = r;
  brushHardness = hardness;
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
    uint8_t* __restrict dst = pixels.data() + static_cast<size_t>(top + ky) * w + left + s;
    const size_t n = static_cast<size_t>(e - s);
    // Plain loops over bytes: the compiler turns each into packed min/max instructions, and the
    // running sum of what changed into packed adds, so the shown share never needs a recount.
    uint32_t change = 0;
    if (erase) {
      const uint8_t* __restrict src = inverse.data() + static_cast<size_t>(ky) * kernelSize + s;
      for (size_t i = 0; i < n; ++i) {
        const uint8_t v = std::min(dst[i], src[i]);
        change += static_cast<uint32_t>(dst[i] - v);
        dst[i] = v;
      }
      sum -= change;
    } else {
      const uint8_t* __restrict src = kernel.data() + static_cast<size_t>(ky) * kernelSize + s;
      for (size_t i = 0; i < n; ++i) {
        const uint8_t v = std::max(dst[i], src[i]);
        change += static_cast<uint32_t>(v - dst[i]);
        dst[i] = v;
      }
      sum += change;
    }
    touched += n;
  }
  MarkDirty(left + kx0, top + ky0, left + kx1, top + ky1);
  Changed();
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

float MaskBuffer::ShownShare() const {
  return pixels.empty() ? 1.0f : static_cast<float>(static_cast<double>(sum) / (255.0 * pixels.size()));
}

void MaskBuffer::MarkDirty(int x0, int y0, int x1, int y1) {
  current.area = Union(current.area, {x0, y0, x1, y1});
}

}  // namespace Engine
