#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgRasterizer.h"

namespace Engine {

// Rasters of sprites, made once per (sprite, size bucket) and kept. Sizes are rounded up to a
// step of a few percent, so a sprite that grows in a tween is rasterised a handful of times, not
// every frame. A sprite's name is its identity. When the rasters outgrow the byte budget, the
// least recently drawn ones are dropped at the start of a frame (never during one, so renderers
// may hold entries for the whole frame).
class TextureCache {
 public:
  static constexpr int border = 1;  // clear pixels around every raster, so sampling fades at edges
  // Per side, so a bordered raster stays within 4096, the texture limit of most GPUs.
  static constexpr int maxSize = 4096 - 2 * border;

  // Where a bordered raster has any alpha: per row the first and last such column, and the box
  // around them (right and bottom exclusive). Lets a renderer skip clear areas without reading them.
  struct Ink {
    struct Row {
      int first = 0, last = -1;
    };
    std::vector<Row> rows;
    int left = 0, top = 0, right = 0, bottom = 0;
    static Ink Of(const Image& image);
  };

  struct Entry {
    uint64_t id = 0;            // unique for the life of the process; renderers key uploads by it
    int width = 0, height = 0;  // the picture, without the border
    Image image;                // (width + 2 border) x (height + 2 border), premultiplied
    Ink ink;
    uint64_t lastUsedFrame = 0;
    uint64_t pixelsVersion = 0;  // of a pixel sprite, to see that its picture changed
  };
  struct Stats {
    uint64_t hits = 0;
    uint64_t rasterisations = 0;
    uint64_t evictions = 0;
    size_t bytes = 0;
  };

  explicit TextureCache(SvgRasterizer& rasterizer, size_t byteBudget = size_t{256} << 20);

  // The raster to draw `sprite` at about width x height pixels; null for an empty size or a
  // sprite without a picture.
  const Entry* Get(const Sprite& sprite, int width, int height);
  // Makes every raster `list` will Get at `outputScale` that is missing, in one batch the
  // rasterizer may spread over threads (a first frame has many), so the draw that follows only
  // finds them. The same rasters as getting them one by one, numbered in draw order; the draw's
  // lookups then count as hits.
  void Prefetch(const DrawList& list, float outputScale);
  // The whole picture's pixel size for a quad drawn at `outputScale` output pixels per
  // reference pixel (the quad may show only a region of the picture).
  static std::pair<int, int> PictureSize(const DrawQuad& quad, float outputScale);
  // The size actually rasterised for a requested one.
  static int Bucket(int pixels);
  // A number never handed out before in this process. Rasters, text blocks and composites all
  // take their ids from it, so one id names one picture's pixels, whoever made them.
  static uint64_t NewId();

  void BeginFrame();
  void Clear();
  size_t EntryCount() const { return entries.size(); }
  const Stats& stats() const { return counters; }
  // Told the id of every entry dropped, so a GPU renderer can free its copy.
  void SetEvictionListener(std::function<void(uint64_t id)> listener) { onEvict = std::move(listener); }

 private:
  // Where a sprite at a requested size is kept: the size bucket and its key (empty: nothing to draw).
  struct Slot {
    std::string key;
    int width = 0, height = 0;
  };
  static Slot SlotFor(const Sprite& sprite, int width, int height);
  // `bordered` is the picture already inside its border.
  static std::unique_ptr<Entry> Make(Image bordered, int width, int height);
  static std::unique_ptr<Entry> MakeFromPixels(const Sprite& sprite, int width, int height);
  void Drop(std::unordered_map<std::string, std::unique_ptr<Entry>>::iterator it);
  const Entry* Insert(std::string key, std::unique_ptr<Entry> entry);
  void EvictOverBudget();

  SvgRasterizer& rasterizer;
  size_t byteBudget;
  uint64_t frame = 1;
  uint64_t nextId = 1;
  Stats counters;
  std::unordered_map<std::string, std::unique_ptr<Entry>> entries;
  std::function<void(uint64_t)> onEvict;
};

}  // namespace Engine
