#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace Engine {

// p = (a*u + c*v + tx, b*u + d*v + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const Affine&) const = default;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float Determinant() const { return a * d - b * c; }
  // Only for a non-zero determinant.
  Affine Inverse() const {
    float det = Determinant();
    Affine inv{d / det, -b / det, -c / det, a / det, 0, 0};
    inv.tx = -(inv.a * tx + inv.c * ty);
    inv.ty = -(inv.b * tx + inv.d * ty);
    return inv;
  }
  // This map followed by `outer`.
  Affine Then(const Affine& outer) const {
    return {outer.a * a + outer.c * b,
            outer.b * a + outer.d * b,
            outer.a * c + outer.c * d,
            outer.b * c + outer.d * d,
            outer.a * tx + outer.c * ty + outer.tx,
            outer.b * tx + outer.d * ty + outer.ty};
  }
};

// Output pixels [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const PixelRect&) const = default;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// The output pixels an axis-aligned screen rectangle covers under a scale-and-offset map.
inline PixelRect PixelRectOf(const Rect& r, const Affine& toOutput) {
  const Vector2 a = toOutput.Apply({r.x, r.y}), b = toOutput.Apply({r.x + r.width, r.y + r.height});
  return {static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
          static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y)))};
}

// A premultiplied picture with a one-pixel clear border, and the part of it to show.
struct TextureView {
  const uint8_t* pixels = nullptr;         // the bordered image's first byte
  int stride = 0;                          // bytes per bordered row
  int width = 0, height = 0;               // without the border
  Rect region{0, 0, 1, 1};                 // 0..1 of width x height
  const TextureCache::Ink* ink = nullptr;  // where it has alpha, if known (bordered pixels)
  uint64_t id = 0;                         // names the pixels (TextureCache::NewId); 0: unknown
  // Per bordered row, a run of opaque texels (TextureCache::Ink::opaque) when they are this
  // picture's; null for one whose alpha was taken away since, such as a masked composite.
  const std::vector<TextureCache::Ink::Row>* opaque = nullptr;

  static TextureView OfBordered(const Image& image, Rect region = {0, 0, 1, 1},
                                const TextureCache::Ink* ink = nullptr, uint64_t id = 0) {
    if (image.width < 3 || image.height < 3) return {};
    return {
        image.pixels.data(), image.width * 4, image.width - 2, image.height - 2, region, ink, id, nullptr};
  }
  bool Empty() const { return pixels == nullptr; }
};

}  // namespace Engine
