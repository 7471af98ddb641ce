#include "engine/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/platform/PageReturner.h"

namespace Engine {

namespace {

std::atomic<size_t>& AllCachesBytes() {
  static std::atomic<size_t> bytes{0};
  return bytes;
}

// Rasters are freed in the arenas of the threads that made them, where the allocator keeps the
// pages; after a level's worth they are given back, or the process stays as big as it ever was.
void ReturnFreedPages(size_t freed) { PageReturner::Shared().Freed(freed); }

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

std::string_view TextureCache::SpriteOfKey(std::string_view key) { return key.substr(0, key.rfind('\n')); }

std::string_view TextureCache::ArtName(std::string_view name) {
  return name.substr(0, name.find_first_of("#\n"));
}

std::string TextureCache::BatchName(const std::vector<Slot>& misses) {
  std::string names = std::to_string(misses.size()) + " pictures:";
  for (size_t i = 0; i < std::min<size_t>(misses.size(), 3); ++i)
    names.append(" ").append(ArtName(misses[i].key));
  if (misses.size() > 3) names += " ...";
  return names;
}

TextureCache::Ink TextureCache::Ink::Of(const Image& image) {
  Ink ink;
  ink.rows.resize(static_cast<size_t>(std::max(image.height, 0)));
  ink.opaque.resize(ink.rows.size());
  ink.left = image.width;
  ink.top = image.height;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.Row(y);
    Row& r = ink.rows[y];
    Row& solid = ink.opaque[y];
    int runStart = 0;
    for (int x = 0; x < image.width; ++x) {
      const uint8_t alpha = row[x * 4 + 3];
      if (alpha != 255) runStart = x + 1;
      if (alpha == 255 && x - runStart > solid.last - solid.first) solid = {runStart, x};
      if (alpha == 0) continue;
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

TextureCache::TextureCache(SvgRasterizer& rasterizer_, size_t byteBudget_, uint64_t idleFrames_)
    : rasterizer(rasterizer_), byteBudget(byteBudget_), idleFrames(std::max<uint64_t>(idleFrames_, 1)) {}

size_t TextureCache::BytesInAll() { return AllCachesBytes().load(); }

void TextureCache::CountBytes(size_t added, size_t removed) {
  counters.bytes = counters.bytes + added - removed;
  AllCachesBytes() += added;
  AllCachesBytes() -= removed;
}

uint64_t TextureCache::NewId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

TextureCache::~TextureCache() {
  SetStandIns(false);
  CountBytes(0, counters.bytes);
}

void TextureCache::SetStandIns(bool on) {
  standIns = on;
  SetHelper(on);
}

void TextureCache::SetHelper(bool on) {
  if (on == helper.joinable()) return;
  if (on) {
    helper = std::jthread([this](std::stop_token stop) { HelperLoop(stop); });
    return;
  }
  helper.request_stop();
  helper.join();
  helper = {};
  std::lock_guard guard(lock);
  asked.clear();
  finished.clear();
  making.clear();
  busy = false;
}

void TextureCache::WaitForHelper() {
  std::unique_lock guard(lock);
  idle.wait(guard, [&] { return !helper.joinable() || (asked.empty() && !busy); });
}

void TextureCache::HelperLoop(std::stop_token stop) {
  std::unique_lock guard(lock);
  while (wake.wait(guard, stop, [&] { return !asked.empty(); })) {
    Job job = std::move(asked.front());
    asked.pop_front();
    busy = true;
    makingNow = job.slot.key;
    makingNowHurried = false;
    guard.unlock();
    Image raster = rasterizer.RasterizeBordered({&job.svg, job.slot.width, job.slot.height, border});
    job.made = Make(std::move(raster), job.slot.width, job.slot.height);
    guard.lock();
    job.soon = job.soon || makingNowHurried;
    makingNow.clear();
    finished.push_back(std::move(job));
    busy = false;
    if (asked.empty()) idle.notify_all();
  }
}

TextureCache::Entry* TextureCache::StandInFor(const Sprite& sprite, const Slot& slot) const {
  auto found = sizesOf.find(sprite.name);
  if (found == sizesOf.end()) return nullptr;
  Entry* best = nullptr;
  int bestDistance = 0;
  for (Entry* entry : found->second) {
    const int distance = std::abs(entry->width - slot.width) + std::abs(entry->height - slot.height);
    if (!best || distance < bestDistance) best = entry, bestDistance = distance;
  }
  return best;
}

void TextureCache::Ask(const Sprite& sprite, const Slot& slot, bool soon, bool awaited) {
  std::lock_guard guard(lock);
  if (std::find(making.begin(), making.end(), slot.key) != making.end()) {
    if (soon) Hurry(slot.key);
    return;
  }
  // Only the newest size of a sprite is worth making: a zoom has moved on from the others.
  auto waiting =
      std::find_if(asked.begin(), asked.end(), [&](const Job& job) { return job.sprite == sprite.name; });
  if (waiting != asked.end()) {
    if (waiting->soon && !soon) return;  // the size drawn now comes first
    std::erase(making, waiting->slot.key);
    making.push_back(slot.key);
    // A stand-in does while a zoom goes on: the sprite goes behind the others, and is made once the
    // zoom has settled. Awaited, it stays in its place, or a sprite that grows every frame while a
    // frame waits for it would go to the back every frame.
    if (awaited && waiting->soon) {
      *waiting = Job{sprite.name, slot, sprite.svg, generation, soon, nullptr};
      return;
    }
    asked.erase(waiting);
  } else {
    making.push_back(slot.key);
  }
  auto at =
      soon ? std::find_if(asked.begin(), asked.end(), [](const Job& job) { return !job.soon; }) : asked.end();
  asked.insert(at, Job{sprite.name, slot, sprite.svg, generation, soon, nullptr});
  wake.notify_one();
}

void TextureCache::Hurry(const std::string& key) {
  // Asked ahead and now drawn: made before what is only prepared, and landed as drawn, so the
  // next preparation does not drop it as made for nothing.
  auto waiting =
      std::find_if(asked.begin(), asked.end(), [&](const Job& job) { return job.slot.key == key; });
  if (waiting != asked.end() && !waiting->soon) {
    Job job = std::move(*waiting);
    asked.erase(waiting);
    job.soon = true;
    asked.insert(std::find_if(asked.begin(), asked.end(), [](const Job& j) { return !j.soon; }),
                 std::move(job));
  }
  for (Job& job : finished)
    if (job.slot.key == key) job.soon = true;
  if (key == makingNow) makingNowHurried = true;
}

void TextureCache::Land(size_t pixelBudget) {
  std::vector<Job> landing;
  {
    std::lock_guard guard(lock);
    size_t pixels = 0, count = 0;
    while (count < finished.size() && (count == 0 || pixels < pixelBudget)) {
      pixels += static_cast<size_t>(finished[count].slot.width) * finished[count].slot.height;
      ++count;
    }
    landing.assign(std::make_move_iterator(finished.begin()),
                   std::make_move_iterator(finished.begin() + count));
    finished.erase(finished.begin(), finished.begin() + count);
    for (const Job& job : landing) std::erase(making, job.slot.key);
  }
  for (Job& job : landing) {
    if (job.generation != generation || entries.contains(job.slot.key)) continue;
    job.made->prepared = !job.soon;
    if (!job.soon) counters.preparedBytes += job.made->image.pixels.size();
    Insert(std::move(job.slot.key), std::move(job.made));
  }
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

std::string TextureCache::KeyFor(const std::string& spriteName, int width, int height) {
  return spriteName + '\n' + std::to_string(width) + 'x' + std::to_string(height);
}

TextureCache::Slot TextureCache::SlotFor(const Sprite& sprite, int width, int height) {
  width = Bucket(width);
  height = Bucket(height);
  if (width <= 0 || height <= 0 || (sprite.svg.empty() && !sprite.pixels)) return {};
  return {KeyFor(sprite.name, width, height), width, height};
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

void TextureCache::Drop(EntryMap::iterator it) {
  CountBytes(0, it->second->image.pixels.size());
  if (it->second->prepared) counters.preparedBytes -= it->second->image.pixels.size();
  if (onEvict) onEvict(it->second->id);
  auto sizes = sizesOf.find(std::string(SpriteOfKey(it->first)));
  if (sizes != sizesOf.end()) {
    std::erase(sizes->second, it->second.get());
    if (sizes->second.empty()) sizesOf.erase(sizes);
  }
  entries.erase(it);
}

const TextureCache::Entry* TextureCache::Insert(std::string key, std::unique_ptr<Entry> entry) {
  entry->id = NewId();
  entry->lastUsedFrame = frame;
  ++counters.rasterisations;
  CountBytes(entry->image.pixels.size(), 0);
  sizesOf[std::string(SpriteOfKey(key))].push_back(entry.get());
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
    MarkDrawn(*found->second);
    return found->second.get();
  }
  if (standIns && !sprite.pixels) {
    if (Entry* standIn = StandInFor(sprite, slot)) {
      Ask(sprite, slot);
      ++counters.standIns;
      MarkDrawn(*standIn);
      return standIn;
    }
  }
  FrameProfile::Scope scope("raster", ArtName(sprite.name));
  if (sprite.pixels) return Insert(std::move(slot.key), MakeFromPixels(sprite, slot.width, slot.height));
  Image raster = rasterizer.RasterizeBordered({&sprite.svg, slot.width, slot.height, border});
  return Insert(std::move(slot.key), Make(std::move(raster), slot.width, slot.height));
}

const TextureCache::Entry* TextureCache::Find(const Sprite& sprite, int width, int height) const {
  const Slot slot = SlotFor(sprite, width, height);
  const auto found = slot.key.empty() ? entries.end() : entries.find(slot.key);
  if (found == entries.end() || (sprite.pixels && found->second->pixelsVersion != sprite.pixelsVersion))
    return nullptr;
  return found->second.get();
}

std::vector<TextureCache::Miss> TextureCache::Misses(const DrawList& list, float outputScale) const {
  std::vector<Miss> misses;
  for (const DrawItem& item : list.items) {
    // Pixel pictures are only scaled, at draw time.
    if (item.kind != DrawItem::Kind::Quad || !item.quad.sprite || item.quad.sprite->pixels) continue;
    auto [width, height] = PictureSize(item.quad, outputScale);
    Slot slot = SlotFor(*item.quad.sprite, width, height);
    if (slot.key.empty() || entries.contains(slot.key)) continue;
    // Drawn from another size while the helper makes this one.
    if (standIns && StandInFor(*item.quad.sprite, slot)) continue;
    // A picture drawn twice at one size is made once.
    if (std::any_of(misses.begin(), misses.end(), [&](const Miss& m) { return m.slot.key == slot.key; }))
      continue;
    misses.push_back({item.quad.sprite, std::move(slot)});
  }
  return misses;
}

void TextureCache::Prefetch(const DrawList& list, float outputScale) {
  std::vector<Miss> misses = Misses(list, outputScale);
  if (misses.empty()) return;
  std::vector<Slot> slots;
  std::vector<SvgRasterizer::Request> requests;
  for (Miss& miss : misses) {
    requests.push_back({&miss.sprite->svg, miss.slot.width, miss.slot.height, border});
    slots.push_back(std::move(miss.slot));
  }
  FrameProfile::Scope scope("raster", FrameProfile::IsEnabled() ? BatchName(slots) : std::string());
  // The ink is found where the picture was made, on the rasterizer's threads.
  std::vector<std::unique_ptr<Entry>> made(slots.size());
  rasterizer.RasterizeAll(requests, [&](size_t i, Image raster) {
    made[i] = Make(std::move(raster), slots[i].width, slots[i].height);
  });
  for (size_t i = 0; i < slots.size(); ++i) Insert(std::move(slots[i].key), std::move(made[i]));
}

bool TextureCache::MakeOffFrame(const DrawList& list, float outputScale, size_t pixelBudget) {
  if (!helper.joinable()) return false;
  // Nothing is drawn or uploaded while the frame waits, so all of it may land.
  Land(std::numeric_limits<size_t>::max());
  const std::vector<Miss> misses = Misses(list, outputScale);
  size_t pixels = 0;
  for (const Miss& miss : misses) pixels += static_cast<size_t>(miss.slot.width) * miss.slot.height;
  if (pixels <= pixelBudget) return false;
  for (const Miss& miss : misses) Ask(*miss.sprite, miss.slot, true, true);
  return true;
}

void TextureCache::Prepare(const DrawList& list, float outputScale) {
  if (!helper.joinable()) return;
  // As much as the budget holds, in the list's order; what is drawn already does not count. First
  // what a frame could draw from no other size (a praise's word, a closed screen), then new sizes
  // of what is held at another (a zoomed level's hidden layers), which keep the size held when
  // the new one does not fit.
  std::unordered_set<std::string> wanted;
  size_t total = 0;
  auto keep = [&](std::string key, size_t bytes, bool prepared) {
    if (wanted.contains(key)) return true;
    if (prepared && total + bytes > preparedBudget) return false;
    if (prepared) total += bytes;
    wanted.insert(std::move(key));  // drawn lately: kept past the idle rule while it is wanted
    return true;
  };
  for (const bool newSizes : {false, true}) {
    for (const DrawItem& item : list.items) {
      if (item.kind != DrawItem::Kind::Quad || !item.quad.sprite || item.quad.sprite->pixels) continue;
      const Sprite& sprite = *item.quad.sprite;
      auto [width, height] = PictureSize(item.quad, outputScale);
      Slot slot = SlotFor(sprite, width, height);
      if (slot.key.empty()) continue;
      // Caught smaller (a pop-in, a zoom), a picture held at least as big serves: it draws the
      // smaller size until that is made, and is the size it comes to rest at.
      if (!entries.contains(slot.key))
        if (const Entry* bigger = NotSmallerThan(sprite, slot))
          slot = {KeyFor(sprite.name, bigger->width, bigger->height), bigger->width, bigger->height};
      const auto found = entries.find(slot.key);
      const Entry* held = found == entries.end() ? StandInFor(sprite, slot) : nullptr;
      if ((held != nullptr) != newSizes || wanted.contains(slot.key)) continue;
      const size_t bytes = static_cast<size_t>(slot.width + 2 * border) * (slot.height + 2 * border) * 4;
      const bool made = found != entries.end();
      if (keep(slot.key, bytes, !made || found->second->prepared)) {
        if (!made) Ask(sprite, slot, false);
      } else if (held) {
        keep(KeyFor(sprite.name, held->width, held->height), held->image.pixels.size(), held->prepared);
      }
    }
  }
  // Made ahead for what is no longer hidden here (a level left, a screen taken away): dropped.
  for (auto it = entries.begin(); it != entries.end();) {
    const auto next = std::next(it);
    if (it->second->prepared && !wanted.contains(it->first)) Drop(it);
    it = next;
  }
  lastWanted = std::move(wanted);
}

const TextureCache::Entry* TextureCache::NotSmallerThan(const Sprite& sprite, const Slot& slot) const {
  auto found = sizesOf.find(sprite.name);
  if (found == sizesOf.end()) return nullptr;
  // The size the last preparation kept first (where a pop-in comes to rest), then the smallest.
  const Entry* best = nullptr;
  bool bestWanted = false;
  for (const Entry* entry : found->second) {
    if (entry->width < slot.width || entry->height < slot.height) continue;
    const bool wanted = lastWanted.contains(KeyFor(sprite.name, entry->width, entry->height));
    const bool smaller = best && int64_t{entry->width} * entry->height < int64_t{best->width} * best->height;
    if (!best || (wanted && !bestWanted) || (wanted == bestWanted && smaller))
      best = entry, bestWanted = wanted;
  }
  return best;
}

void TextureCache::MarkDrawn(Entry& entry) {
  entry.lastUsedFrame = frame;
  if (!entry.prepared) return;
  entry.prepared = false;
  counters.preparedBytes -= entry.image.pixels.size();
}

void TextureCache::BeginFrame() {
  FrameProfile::Scope scope("cache");
  const size_t before = counters.bytes;
  DropIdle();
  EvictOverBudget();
  if (counters.bytes < before) ReturnFreedPages(before - counters.bytes);
  ++frame;
  if (helper.joinable()) Land(standIns ? landedPixelsPerFrame : std::numeric_limits<size_t>::max());
}

void TextureCache::EndFrame() {
  const size_t before = counters.bytes;
  EvictOverBudget();
  if (counters.bytes < before) ReturnFreedPages(before - counters.bytes);
}

void TextureCache::DropIdle() {
  for (auto it = entries.begin(); it != entries.end();) {
    const auto next = std::next(it);  // erasing leaves the other iterators valid
    // What was made ahead and not drawn yet goes when Prepare no longer asks for it.
    if (!it->second->prepared && it->second->lastUsedFrame + idleFrames <= frame) {
      if (lastWanted.contains(it->first)) {
        // Still hidden somewhere (a praise's other word): made ahead again, at no cost.
        it->second->prepared = true;
        counters.preparedBytes += it->second->image.pixels.size();
      } else {
        ++counters.evictions;
        Drop(it);
      }
    }
    it = next;
  }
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
  sizesOf.clear();
  const size_t bytes = counters.bytes;
  CountBytes(0, bytes);
  ReturnFreedPages(bytes);
  counters.preparedBytes = 0;
  lastWanted.clear();
  std::lock_guard guard(lock);
  ++generation;  // what the helper is making now does not land
  asked.clear();
  finished.clear();
  making.clear();
  idle.notify_all();
}

}  // namespace Engine
