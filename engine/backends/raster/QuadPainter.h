#pragma once

#include "engine/backends/raster/RasterTypes.h"

namespace Engine {

// One quad to draw: the unit square mapped to output pixels, showing a texture (or a solid
// rectangle of the tint), tinted, with part of it cut away by a fill amount.
struct QuadJob {
  Affine toOutput;
  TextureView texture;  // empty: a solid rectangle
  Color tint = Color::White();
  int fillKind = 0;  // 0 whole, 1 horizontal from the left, 2 vertical from the bottom, 3 radial from the top
  float fillAmount = 1;

  // The output pixels the quad can touch.
  PixelRect Bounds() const;
  // The output pixels whose samples can read any of `texels` (bordered texture pixels).
  PixelRect Reading(const PixelRect& texels) const;
};

// Columns [x0, x1) of one row.
struct ColumnRun {
  int x0 = 0, x1 = 0;
  bool Empty() const { return x1 <= x0; }
};

// Per row from y0, a few runs of columns a painter leaves alone because quads drawn later paint
// them over opaquely. Knowing fewer than there are is always safe.
struct HiddenRows {
  static constexpr int maxRuns = 4;
  struct Row {
    int count = 0;
    ColumnRun runs[maxRuns];  // sorted, apart
    // Merged with the runs it touches; past maxRuns the narrowest is forgotten.
    void Add(ColumnRun run);
  };
  int y0 = 0;
  const Row* rows = nullptr;
  int count = 0;
  const Row* At(int y) const { return y >= y0 && y < y0 + count ? rows + (y - y0) : nullptr; }
};

// Draws quads into a premultiplied image by scanlines: for each row it solves, from the inverse
// map, the exact run of pixels inside the quad, then steps through the texture in 16.16 fixed
// point with bilinear sampling. Edges fade over one texel through the texture's clear border;
// solid quads get the same soft edge from their distance to the sides.
class QuadPainter {
 public:
  // How many pixels the unturned quads' rows blend at once; every choice draws the same picture.
  enum class Lanes { Portable, Sse2, Avx2 };
  static Lanes Widest();  // the widest this processor runs

  static void Paint(Image& target, const PixelRect& clip, const QuadJob& job);
  static void Paint(Image& target, const PixelRect& clip, const QuadJob& job, Lanes lanes);
  // Paints only inside `clip`, with the rows laid out across the columns of `reach` (which holds
  // the clip): a pixel comes out the same whichever part of the reach the clip leaves.
  // `hidden`: columns left as they are.
  static void Paint(Image& target, const PixelRect& clip, const PixelRect& reach, const QuadJob& job,
                    Lanes lanes = Widest(), const HiddenRows* hidden = nullptr);

  // `source`'s pixels over `target`'s at the same places, inside `clip` and outside `hidden`:
  // what painting a quad gives when `source` is that quad painted over clear pixels. `opaque`, if
  // given, holds per row of `source` columns whose pixels are all opaque: those are copied.
  static void Composite(Image& target, const Image& source, const PixelRect& clip, const HiddenRows* hidden,
                        const ColumnRun* opaque = nullptr);

  // For rows [y0, y1), the columns where the quad paints pixels that owe nothing to what is under
  // them (all four texels of the bilinear footprint opaque, no tint or fill that lets any show).
  // A run may leave out a few such pixels at its ends, never takes in one too many. False when
  // the quad hides nothing: turned, cut, see-through, or its texture's opaque runs unknown.
  static bool Hides(const QuadJob& job, int y0, int y1, ColumnRun* columns);
};

}  // namespace Engine
