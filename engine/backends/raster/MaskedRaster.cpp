#include "engine/backends/raster/MaskedRaster.h"

#include <cmath>

#include "engine/backends/raster/PixelOps.h"

namespace Engine {

namespace {

using namespace PixelOps;

// Where along one axis of the mask a picture texel samples: two neighbouring mask texels and
// the weight of the second, 0..256 (bilinear, clamped at the mask's edges).
struct Tap {
  int i0, i1;
  uint32_t w;
};

Tap TapFor(int texel, int pictureSize, float regionStart, float regionSize, int maskSize) {
  float t = (texel + 0.5f) / pictureSize;
  float m = (t - regionStart) / regionSize * maskSize - 0.5f;
  float f = std::floor(m);
  int i0 = static_cast<int>(f);
  uint32_t w = static_cast<uint32_t>((m - f) * 256 + 0.5f);
  return {std::clamp(i0, 0, maskSize - 1), std::clamp(i0 + 1, 0, maskSize - 1), std::min(w, 256u)};
}

std::vector<Tap> Taps(int from, int to, int pictureSize, float regionStart, float regionSize, int maskSize) {
  std::vector<Tap> taps;
  taps.reserve(static_cast<size_t>(std::max(0, to - from)));
  for (int i = from; i < to; ++i) taps.push_back(TapFor(i, pictureSize, regionStart, regionSize, maskSize));
  return taps;
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) { return (a * (256 - w) + b * w) >> 8; }

}  // namespace

bool MaskedRaster::Usable(const CoverageMask& mask) {
  return mask.width() > 0 && mask.height() > 0 && mask.data() != nullptr;
}

PixelRect MaskedRaster::Update(const TextureCache::Entry& raster, const CoverageMask& mask,
                               const Rect& region) {
  const int b = TextureCache::border;
  bool sameBase = built && raster.id == rasterId && mask.width() == maskWidth &&
                  mask.height() == maskHeight && region == shown;
  if (sameBase && mask.version() == maskVersion) return {};
  PixelRect texels{0, 0, raster.width, raster.height};
  if (sameBase) {
    texels = TexelsUnder(mask.ChangedSince(maskVersion), raster.width, raster.height);
  } else {
    composite = Image(raster.image.width, raster.image.height);
  }
  rasterId = raster.id;
  maskVersion = mask.version();
  maskWidth = mask.width();
  maskHeight = mask.height();
  shown = region;
  built = true;
  Compose(raster, mask, texels);
  if (texels.Empty() && sameBase) return {};
  pixelsId = TextureCache::NewId();
  if (texels.Empty()) return {};
  return {texels.x0 + b, texels.y0 + b, texels.x1 + b, texels.y1 + b};
}

PixelRect MaskedRaster::TexelsUnder(const MaskRect& changed, int pictureWidth, int pictureHeight) const {
  MaskRect c = changed;
  c.x = std::max(c.x, 0);
  c.y = std::max(c.y, 0);
  c.width = std::min(c.x + c.width, maskWidth) - c.x;
  c.height = std::min(c.y + c.height, maskHeight) - c.y;
  if (c.Empty()) return {};
  // A picture texel reads the mask texels within one of its sample point, and texels beyond the
  // mask's edge read the edge, so a changed edge reaches to the picture's border.
  auto range = [](int start, int end, int maskSize, float regionStart, float regionSize, int pictureSize,
                  int& lo, int& hi) {
    float m0 = start == 0 ? -1e6f : start - 1.0f, m1 = end == maskSize ? 1e6f : end + 1.0f;
    float t0 = regionStart + (m0 + 0.5f) / maskSize * regionSize;
    float t1 = regionStart + (m1 + 0.5f) / maskSize * regionSize;
    lo = std::clamp(static_cast<int>(std::floor(t0 * pictureSize - 0.5f)), 0, pictureSize);
    hi = std::clamp(static_cast<int>(std::ceil(t1 * pictureSize - 0.5f)) + 1, 0, pictureSize);
  };
  PixelRect texels;
  range(c.x, c.x + c.width, maskWidth, shown.x, shown.width, pictureWidth, texels.x0, texels.x1);
  range(c.y, c.y + c.height, maskHeight, shown.y, shown.height, pictureHeight, texels.y0, texels.y1);
  return texels;
}

// The picture's texels times the mask sampled at their centres.
void MaskedRaster::Compose(const TextureCache::Entry& raster, const CoverageMask& mask,
                           const PixelRect& texels) {
  if (texels.Empty()) return;
  const int b = TextureCache::border;
  const uint8_t* m = mask.data();
  const int mw = maskWidth;
  std::vector<Tap> columns = Taps(texels.x0, texels.x1, raster.width, shown.x, shown.width, maskWidth);
  for (int y = texels.y0; y < texels.y1; ++y) {
    Tap row = TapFor(y, raster.height, shown.y, shown.height, maskHeight);
    const uint8_t* m0 = m + static_cast<size_t>(row.i0) * mw;
    const uint8_t* m1 = m + static_cast<size_t>(row.i1) * mw;
    const uint8_t* src = raster.image.Row(y + b) + (texels.x0 + b) * 4;
    uint8_t* dst = composite.Row(y + b) + (texels.x0 + b) * 4;
    for (const Tap& col : columns) {
      uint32_t top = Mix(m0[col.i0], m0[col.i1], col.w), bottom = Mix(m1[col.i0], m1[col.i1], col.w);
      uint32_t coverage = Mix(top, bottom, row.w);
      Store(dst, Pack(Scale(Expand(Load(src)), coverage + (coverage >> 7))));
      src += 4;
      dst += 4;
    }
  }
}

}  // namespace Engine
