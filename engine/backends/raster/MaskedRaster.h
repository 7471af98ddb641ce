#pragma once

#include <cstdint>
#include <vector>

#include "engine/backends/raster/RasterTypes.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/TextureCache.h"

namespace Engine {

// A sprite's raster with a coverage mask multiplied into its alpha. Both renderers draw the
// result as an ordinary texture. When only the mask moved on, just the texels under the mask's
// changed area are redone, so a scratch stroke costs its brush area, not the picture.
class MaskedRaster {
 public:
  // Brings the composite up to date; returns the bordered pixels that changed (empty: none).
  // `region` is the part of the picture the masked quad shows; the mask covers exactly that.
  PixelRect Update(const TextureCache::Entry& raster, const CoverageMask& mask, const Rect& region);
  const Image& image() const { return composite; }
  // Changes whenever the composite's pixels do (an id from TextureCache::NewId).
  uint64_t id() const { return pixelsId; }

  // A mask with no texels leaves the picture as it is.
  static bool Usable(const CoverageMask& mask);

 private:
  // Texels of the picture, without the border.
  PixelRect TexelsUnder(const MaskRect& changed, int pictureWidth, int pictureHeight) const;
  void Compose(const TextureCache::Entry& raster, const CoverageMask& mask, const PixelRect& texels);

  uint64_t rasterId = 0;
  uint64_t maskVersion = 0;
  int maskWidth = 0, maskHeight = 0;
  Rect shown;
  bool built = false;
  uint64_t pixelsId = 0;
  Image composite;
};

}  // namespace Engine
