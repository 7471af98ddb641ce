#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backends/raster/RasterTypes.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/TextureCache.h"

namespace Engine {

// A sprite's raster with a coverage mask multiplied into its alpha. Both renderers draw the
// result as an ordinary texture. When only the mask moved on, just the texels under the mask's
// changed area are redone, so a scratch stroke costs its brush area, not the picture.
//
// A composite is the raster's and the mask version's, not its renderer's: a renderer that has
// none yet (a screenshot's, a photo's) takes the one another renderer holds for the same raster,
// region and mask version, on any thread. Pixels someone else holds are never written: a holder
// that moves on alone redoes its part in place, otherwise it redoes a copy.
class MaskedRaster {
 public:
  MaskedRaster() = default;
  ~MaskedRaster();
  MaskedRaster(const MaskedRaster&) = delete;
  MaskedRaster& operator=(const MaskedRaster&) = delete;

  // Brings the composite up to date; returns the bordered pixels that changed (empty: none).
  // `region` is the part of the picture the masked quad shows; the mask covers exactly that.
  // `share` off: never takes another's composite, always composes its own (to compare against).
  PixelRect Update(const TextureCache::Entry& raster, const CoverageMask& mask, const Rect& region,
                   bool share = true);
  const Image& image() const;
  // Changes whenever the composite's pixels do (an id from TextureCache::NewId); 0 before any.
  uint64_t id() const { return current ? current->id : 0; }

  // A mask with no texels leaves the picture as it is.
  static bool Usable(const CoverageMask& mask);

  // What a composite is made from: equal keys give equal pixels, as mask versions never repeat.
  struct Key {
    uint64_t rasterId = 0;
    uint64_t maskVersion = 0;
    int maskWidth = 0, maskHeight = 0;
    Rect shown;
    bool operator==(const Key&) const = default;
    // The same picture and mask shape, whatever the mask's version.
    bool SameBase(const Key& o) const;
  };
  struct Composite {
    Key key;
    uint64_t id = 0;
    Image image;
  };

 private:
  // Texels of the picture, without the border.
  PixelRect TexelsUnder(const MaskRect& changed, int pictureWidth, int pictureHeight) const;
  void Compose(const TextureCache::Entry& raster, const CoverageMask& mask, const PixelRect& texels);
  // Makes `current` this raster's alone to write, copying it when another holds it too.
  void Own();

  std::shared_ptr<Composite> current;
};

}  // namespace Engine
