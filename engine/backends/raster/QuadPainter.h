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
  static void Paint(Image& target, const PixelRect& clip, const PixelRect& reach, const QuadJob& job,
                    Lanes lanes = Widest());
};

}  // namespace Engine
