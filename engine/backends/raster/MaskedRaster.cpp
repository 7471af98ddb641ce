#include "engine/backends/raster/MaskedRaster.h"

#include <algorithm>
#include <cmath>
#include <mutex>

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

// The composites renderers hold, found by their keys. It keeps no composite alive itself. Every
// reference a MaskedRaster takes or drops goes through its lock, so a holder that finds itself
// the only one knows every other reader is done with the pixels.
class Shelf {
 public:
  using Composite = MaskedRaster::Composite;
  // Never destroyed, as composites may be let go by renderers destroyed at exit.
  static Shelf& Shared() {
    static auto* shelf = new Shelf;
    return *shelf;
  }
  std::shared_ptr<Composite> Find(const MaskedRaster::Key& key) {
    std::lock_guard hold(lock);
    for (const Entry& e : entries)
      if (e.key == key)
        if (std::shared_ptr<Composite> found = e.composite.lock()) return found;
    return {};
  }
  // Shows `c` under its key.
  void Put(const std::shared_ptr<Composite>& c) {
    std::lock_guard hold(lock);
    Forget(c.get());
    entries.push_back({c->key, c.get(), c});
  }
  // Takes `c` off the shelf; true when nobody else holds it, so it may be written.
  bool Withdraw(const std::shared_ptr<Composite>& c) {
    std::lock_guard hold(lock);
    Forget(c.get());
    return c.use_count() == 1;
  }
  void Replace(std::shared_ptr<Composite>& held, std::shared_ptr<Composite> next) {
    std::lock_guard hold(lock);
    held = std::move(next);
  }

 private:
  struct Entry {
    MaskedRaster::Key key;
    const Composite* at;
    std::weak_ptr<Composite> composite;
  };
  void Forget(const Composite* c) {
    std::erase_if(entries, [&](const Entry& e) { return e.at == c || e.composite.expired(); });
  }
  std::mutex lock;
  std::vector<Entry> entries;
};

}  // namespace

bool MaskedRaster::Key::SameBase(const Key& o) const {
  return rasterId == o.rasterId && maskWidth == o.maskWidth && maskHeight == o.maskHeight && shown == o.shown;
}

MaskedRaster::~MaskedRaster() { Shelf::Shared().Replace(current, nullptr); }

const Image& MaskedRaster::image() const {
  static const Image none;
  return current ? current->image : none;
}

bool MaskedRaster::Usable(const CoverageMask& mask) {
  return mask.width() > 0 && mask.height() > 0 && mask.data() != nullptr;
}

void MaskedRaster::Own() {
  Shelf& shelf = Shelf::Shared();
  if (!shelf.Withdraw(current)) shelf.Replace(current, std::make_shared<Composite>(*current));
}

PixelRect MaskedRaster::Update(const TextureCache::Entry& raster, const CoverageMask& mask,
                               const Rect& region, bool share) {
  const int b = TextureCache::border;
  const Key key{raster.id, mask.version(), mask.width(), mask.height(), region};
  const bool sameBase = current && current->key.SameBase(key);
  if (sameBase && current->key.maskVersion == key.maskVersion) return {};
  Shelf& shelf = Shelf::Shared();
  const PixelRect whole{b, b, raster.width + b, raster.height + b};
  if (!sameBase && share) {
    if (std::shared_ptr<Composite> made = shelf.Find(key)) {
      shelf.Replace(current, std::move(made));
      return whole;
    }
  }
  PixelRect texels{0, 0, raster.width, raster.height};
  if (sameBase) {
    texels = TexelsUnder(mask.ChangedSince(current->key.maskVersion), raster.width, raster.height);
    Own();
  } else {
    auto made = std::make_shared<Composite>();
    made->image = Image(raster.image.width, raster.image.height);
    shelf.Replace(current, std::move(made));
  }
  current->key = key;
  Compose(raster, mask, texels);
  const bool changed = !sameBase || !texels.Empty();
  if (changed) current->id = TextureCache::NewId();
  if (share) shelf.Put(current);
  if (!changed || texels.Empty()) return {};
  return {texels.x0 + b, texels.y0 + b, texels.x1 + b, texels.y1 + b};
}

PixelRect MaskedRaster::TexelsUnder(const MaskRect& changed, int pictureWidth, int pictureHeight) const {
  MaskRect c = changed;
  c.x = std::max(c.x, 0);
  c.y = std::max(c.y, 0);
  const Key& k = current->key;
  c.width = std::min(c.x + c.width, k.maskWidth) - c.x;
  c.height = std::min(c.y + c.height, k.maskHeight) - c.y;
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
  range(c.x, c.x + c.width, k.maskWidth, k.shown.x, k.shown.width, pictureWidth, texels.x0, texels.x1);
  range(c.y, c.y + c.height, k.maskHeight, k.shown.y, k.shown.height, pictureHeight, texels.y0, texels.y1);
  return texels;
}

// The picture's texels times the mask sampled at their centres. Only where the picture has ink:
// elsewhere the composite stays as clear as the picture (a layer of make-up is mostly clear).
void MaskedRaster::Compose(const TextureCache::Entry& raster, const CoverageMask& mask,
                           const PixelRect& texels) {
  if (texels.Empty()) return;
  const int b = TextureCache::border;
  const uint8_t* m = mask.data();
  const Key& k = current->key;
  const int mw = k.maskWidth;
  std::vector<Tap> columns = Taps(texels.x0, texels.x1, raster.width, k.shown.x, k.shown.width, mw);
  const TextureCache::Ink& ink = raster.ink;
  for (int y = std::max(texels.y0, ink.top - b); y < std::min(texels.y1, ink.bottom - b); ++y) {
    const TextureCache::Ink::Row& inked = ink.rows[y + b];
    const int x0 = std::max(texels.x0, inked.first - b), x1 = std::min(texels.x1, inked.last + 1 - b);
    if (x0 >= x1) continue;
    Tap row = TapFor(y, raster.height, k.shown.y, k.shown.height, k.maskHeight);
    const uint8_t* m0 = m + static_cast<size_t>(row.i0) * mw;
    const uint8_t* m1 = m + static_cast<size_t>(row.i1) * mw;
    const uint8_t* src = raster.image.Row(y + b) + (x0 + b) * 4;
    uint8_t* dst = current->image.Row(y + b) + (x0 + b) * 4;
    for (auto col = columns.begin() + (x0 - texels.x0); col != columns.begin() + (x1 - texels.x0); ++col) {
      uint32_t top = Mix(m0[col->i0], m0[col->i1], col->w), bottom = Mix(m1[col->i0], m1[col->i1], col->w);
      uint32_t coverage = Mix(top, bottom, row.w);
      Store(dst, Pack(Scale(Expand(Load(src)), coverage + (coverage >> 7))));
      src += 4;
      dst += 4;
    }
  }
}

}  // namespace Engine
