#include "engine/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// Bilinear, from a premultiplied picture of any size to exactly width x height.
Image Scaled(const Image& source, int width, int height) {
  Image out(width, height);
  if (source.Empty()) return out;
  const float sx = static_cast<float>(source.width) / width, sy = static_cast<float>(source.height) / height;
  for (int y = 0; y < height; ++y) {
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(source.height - 1));
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, source.height - 1);
    const float ty = fy - y0;
    uint8_t* row = out.Row(y);
    for (int x = 0; x < width; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(source.width - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, source.width - 1);
      const float tx = fx - x0;
      for (int c = 0; c < 4; ++c) {
        const float top = source.Row(y0)[x0 * 4 + c] * (1 - tx) + source.Row(y0)[x1 * 4 + c] * tx;
        const float bottom = source.Row(y1)[x0 * 4 + c] * (1 - tx) + source.Row(y1)[x1 * 4 + c] * tx;
        row[x * 4 + c] = static_cast<uint8_t>(top * (1 - ty) + bottom * ty + 0.5f);
      }
    }
  }
  return out;
}

}  // namespace

TextureCache::Ink TextureCache::Ink::Of(const Image& image) {
  Ink ink;
  ink.rows.resize(static_cast<size_t>(std::max(image.height, 0)));
  ink.left = image.width;
  ink.top = image.height;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.Row(y);
    Row& r = ink.rows[y];
    for (int x = 0; x < image.width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      if (r.last < r.first) r.first = x;
      r.last = x;
    }
    if (r.last < r.first) continue;
    ink.left = std::min(ink.left, r.first);
    ink.right = std::max(ink.right, r.last + 1);
    ink.top = std::min(ink.top, y);
    ink.bottom = y + 1;
  }
  return ink;
}

TextureCache::TextureCache(SvgRasterizer& rasterizer_, size_t byteBudget_)
    : rasterizer(rasterizer_), byteBudget(byteBudget_) {}

uint64_t TextureCache::NewId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

int TextureCache::Bucket(int pixels) {
  if (pixels <= 0) return 0;
  if (pixels < 8) return pixels;
  // A step of at most ~3% of the size: 8 px below 512, 16 px below 1024, and so on.
  int step = 8;
  while (step * 64 <= pixels) step *= 2;
  int rounded = (pixels + step - 1) / step * step;
  return std::min(rounded, maxSize);
}

std::pair<int, int> TextureCache::PictureSize(const DrawQuad& quad, float outputScale) {
  float w = quad.pixelWidth > 0 ? static_cast<float>(quad.pixelWidth) : std::hypot(quad.a, quad.b);
  float h = quad.pixelHeight > 0 ? static_cast<float>(quad.pixelHeight) : std::hypot(quad.c, quad.d);
  const Rect& region = quad.sprite ? quad.sprite->region : Rect{0, 0, 1, 1};
  w *= outputScale / std::max(region.width, 1e-3f);
  h *= outputScale / std::max(region.height, 1e-3f);
  auto toPixels = [](float v) {
    return v > 0 ? static_cast<int>(std::ceil(std::min(v, float(maxSize)) - 1e-3f)) : 0;  // NaN too
  };
  return {toPixels(w), toPixels(h)};
}

TextureCache::Slot TextureCache::SlotFor(const Sprite& sprite, int width, int height) {
  width = Bucket(width);
  height = Bucket(height);
  if (width <= 0 || height <= 0 || (sprite.svg.empty() && !sprite.pixels)) return {};
  return {sprite.name + '\n' + std::to_string(width) + 'x' + std::to_string(height), width, height};
}

std::unique_ptr<TextureCache::Entry> TextureCache::Make(Image bordered, int width, int height) {
  auto entry = std::make_unique<Entry>();
  entry->width = width;
  entry->height = height;
  entry->image = std::move(bordered);
  entry->ink = Ink::Of(entry->image);
  return entry;
}

std::unique_ptr<TextureCache::Entry> TextureCache::MakeFromPixels(const Sprite& sprite, int width,
                                                                  int height) {
  auto entry =
      Make(Image::Bordered(Scaled(*sprite.pixels, width, height), width, height, border), width, height);
  entry->pixelsVersion = sprite.pixelsVersion;
  return entry;
}

void TextureCache::Drop(std::unordered_map<std::string, std::unique_ptr<Entry>>::iterator it) {
  counters.bytes -= it->second->image.pixels.size();
  if (onEvict) onEvict(it->second->id);
  entries.erase(it);
}

const TextureCache::Entry* TextureCache::Insert(std::string key, std::unique_ptr<Entry> entry) {
  entry->id = NewId();
  entry->lastUsedFrame = frame;
  ++counters.rasterisations;
  counters.bytes += entry->image.pixels.size();
  return entries.emplace(std::move(key), std::move(entry)).first->second.get();
}

const TextureCache::Entry* TextureCache::Get(const Sprite& sprite, int width, int height) {
  Slot slot = SlotFor(sprite, width, height);
  if (slot.key.empty()) return nullptr;
  auto found = entries.find(slot.key);
  // A new video frame replaces its raster rather than adding one per frame.
  if (found != entries.end() && sprite.pixels && found->second->pixelsVersion != sprite.pixelsVersion) {
    Drop(found);
    found = entries.end();
  }
  if (found != entries.end()) {
    ++counters.hits;
    found->second->lastUsedFrame = frame;
    return found->second.get();
  }
  if (sprite.pixels) return Insert(std::move(slot.key), MakeFromPixels(sprite, slot.width, slot.height));
  Image raster = rasterizer.RasterizeBordered({&sprite.svg, slot.width, slot.height, border});
  return Insert(std::move(slot.key), Make(std::move(raster), slot.width, slot.height));
}

void TextureCache::Prefetch(const DrawList& list, float outputScale) {
  std::vector<Slot> misses;
  std::vector<SvgRasterizer::Request> requests;
  for (const DrawItem& item : list.items) {
    // Pixel pictures are only scaled, at draw time.
    if (item.kind != DrawItem::Kind::Quad || !item.quad.sprite || item.quad.sprite->pixels) continue;
    auto [width, height] = PictureSize(item.quad, outputScale);
    Slot slot = SlotFor(*item.quad.sprite, width, height);
    if (slot.key.empty() || entries.contains(slot.key)) continue;
    // A picture drawn twice at one size is made once.
    if (std::any_of(misses.begin(), misses.end(), [&](const Slot& m) { return m.key == slot.key; })) continue;
    requests.push_back({&item.quad.sprite->svg, slot.width, slot.height, border});
    misses.push_back(std::move(slot));
  }
  if (misses.empty()) return;
  // The ink is found where the picture was made, on the rasterizer's threads.
  std::vector<std::unique_ptr<Entry>> made(misses.size());
  rasterizer.RasterizeAll(requests, [&](size_t i, Image raster) {
    made[i] = Make(std::move(raster), misses[i].width, misses[i].height);
  });
  for (size_t i = 0; i < misses.size(); ++i) Insert(std::move(misses[i].key), std::move(made[i]));
}

void TextureCache::BeginFrame() {
  EvictOverBudget();
  ++frame;
}

void TextureCache::EvictOverBudget() {
  if (counters.bytes <= byteBudget) return;
  std::vector<std::pair<uint64_t, std::string>> byAge;
  for (const auto& [key, entry] : entries) {
    // What the last frame drew stays: dropping it would only rasterise it again at once.
    if (entry->lastUsedFrame < frame) byAge.emplace_back(entry->lastUsedFrame, key);
  }
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [age, key] : byAge) {
    if (counters.bytes <= byteBudget) break;
    ++counters.evictions;
    Drop(entries.find(key));
  }
}

void TextureCache::Clear() {
  for (const auto& [key, entry] : entries) {
    if (onEvict) onEvict(entry->id);
  }
  entries.clear();
  counters.bytes = 0;
}

}  // namespace Engine
