#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgRasterizer.h"

namespace Engine {

// Rasters of sprites, made once per (sprite, size bucket) and kept while they are drawn. Sizes
// are rounded up to a step of a few percent, so a sprite that grows in a tween is rasterised a
// handful of times, not every frame. A sprite's name is its identity. At the start of a frame the
// rasters not drawn for idleFrames frames are dropped (a level left, a screen closed), and at the
// end of a frame, while the rest outgrow the byte budget, the least recently drawn ones too; never
// during a frame, and never one the frame drew, so renderers may hold entries for the whole frame.
// A frame that draws more than the budget keeps all of it, until a frame draws less.
//
// With stand-ins on (the window), a picture the cache already holds at another size is drawn from
// that raster while the asked size is made on a helper thread, and swapped in at the start of a
// later frame: a zoom or a growing picture does not rasterise on the frame. A picture seen for the
// first time is still made at once.
class TextureCache {
 public:
  static constexpr int border = 1;  // clear pixels around every raster, so sampling fades at edges
  // Per side, so a bordered raster stays within 4096, the texture limit of most GPUs.
  static constexpr int maxSize = 4096 - 2 * border;

  // Where a bordered raster has any alpha: per row the first and last such column, and the box
  // around them (right and bottom exclusive). Lets a renderer skip clear areas without reading them.
  // Per row too, the longest run of opaque pixels, so it can skip what they will cover.
  struct Ink {
    struct Row {
      int first = 0, last = -1;
    };
    std::vector<Row> rows;
    std::vector<Row> opaque;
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
    bool prepared = false;       // made ahead and not drawn yet
  };
  struct Stats {
    uint64_t hits = 0;
    uint64_t rasterisations = 0;
    uint64_t evictions = 0;
    uint64_t standIns = 0;  // lookups answered with another size while the asked one is made
    size_t bytes = 0;
    size_t preparedBytes = 0;  // of rasters made ahead that nothing drew yet
  };

  // Room for what a level on a 1080x1920 screen draws at once, with the screens over it.
  static constexpr size_t defaultBudget = size_t{96} << 20;
  // Frames in a row that did not draw a raster before it goes (at least 1, so the last frame's
  // stay): about ten seconds at 60 Hz, a picture back within that is still there.
  static constexpr uint64_t defaultIdleFrames = 600;

  explicit TextureCache(SvgRasterizer& rasterizer, size_t byteBudget = defaultBudget,
                        uint64_t idleFrames = defaultIdleFrames);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Starts the helper thread (or stops it, dropping what it had not made), for Prepare. The
  // rasterizer must then be safe to use on another thread than the caller's.
  void SetHelper(bool on);
  // Stand-ins, and the helper they need. Without them every lookup gives the asked size exactly.
  void SetStandIns(bool on);
  // Blocks until the helper has made every picture asked of it so far (they land at the next
  // BeginFrame); returns at once without stand-ins.
  void WaitForHelper();

  // The raster to draw `sprite` at about width x height pixels; null for an empty size or a
  // sprite without a picture.
  const Entry* Get(const Sprite& sprite, int width, int height);
  // The raster Get would give now, if the cache holds that very size; nothing is made, and the
  // look counts as no draw.
  const Entry* Find(const Sprite& sprite, int width, int height) const;
  // Makes every raster `list` will Get at `outputScale` that is missing, in one batch the
  // rasterizer may spread over threads (a first frame has many), so the draw that follows only
  // finds them. The same rasters as getting them one by one, numbered in draw order; the draw's
  // lookups then count as hits.
  void Prefetch(const DrawList& list, float outputScale);
  // Asks the helper for every raster `list` would Get at `outputScale` that is missing, after
  // what is drawn now: the pictures of what is hidden, made before it shows. Nothing without
  // helper. What was made ahead and not drawn yet stays within preparedBudget, so a game with
  // many closed screens does not hold all their pictures, and what `list` no longer has goes.
  // A sprite held at least as big as `list` wants it is not made again smaller, and what was drawn
  // and is still in `list` is not dropped as idle.
  void Prepare(const DrawList& list, float outputScale);
  static constexpr size_t preparedBudget = size_t{48} << 20;
  // For a window that would rather show its last frame again than stall on this one (a level's
  // first frame): takes in everything the helper finished, and when the pictures `list` draws at
  // `outputScale` that a draw now would make on the spot come to more than `pixelBudget` pixels,
  // asks the helper for them all and says so. False without the helper.
  bool MakeOffFrame(const DrawList& list, float outputScale, size_t pixelBudget);
  // The whole picture's pixel size for a quad drawn at `outputScale` output pixels per
  // reference pixel (the quad may show only a region of the picture).
  static std::pair<int, int> PictureSize(const DrawQuad& quad, float outputScale);
  // The size actually rasterised for a requested one.
  static int Bucket(int pixels);
  // A number never handed out before in this process. Rasters, text blocks and composites all
  // take their ids from it, so one id names one picture's pixels, whoever made them.
  static uint64_t NewId();
  // A sprite's name (or a slot's key) without its parameters: which art it is, for the frame profile.
  static std::string_view ArtName(std::string_view spriteName);

  // Drops what is idle or over budget and takes in what the helper finished; with stand-ins up to
  // a pixel budget a frame, so the uploads that follow stay small.
  void BeginFrame();
  // Drops what the frame did not draw while the cache is over budget, so what an earlier frame
  // needed is not kept beside what this one needs until the next begins.
  void EndFrame();
  static constexpr size_t landedPixelsPerFrame = size_t{1} << 21;
  void Clear();
  size_t EntryCount() const { return entries.size(); }
  // The raster bytes of every cache of the process (the window's, the photo camera's, ...).
  static size_t BytesInAll();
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
  static std::string KeyFor(const std::string& spriteName, int width, int height);
  // A size of the sprite held that is at least the slot's each way (one the last Prepare wanted
  // before any other, then the smallest); null when none is.
  const Entry* NotSmallerThan(const Sprite& sprite, const Slot& slot) const;
  struct Miss {
    const Sprite* sprite;
    Slot slot;
  };
  // What a draw of `list` now would make on the spot: pictures held at no size (with stand-ins
  // on; else at no size asked), each once, in draw order.
  std::vector<Miss> Misses(const DrawList& list, float outputScale) const;
  static std::string BatchName(const std::vector<Slot>& misses);
  static std::string_view SpriteOfKey(std::string_view key);
  // `bordered` is the picture already inside its border.
  static std::unique_ptr<Entry> Make(Image bordered, int width, int height);
  static std::unique_ptr<Entry> MakeFromPixels(const Sprite& sprite, int width, int height);
  // A picture for the helper to make: the slot and its own copy of the SVG text.
  struct Job {
    std::string sprite;
    Slot slot;
    std::string svg;
    uint64_t generation = 0;
    bool soon = true;
    std::unique_ptr<Entry> made;
  };
  using EntryMap = std::unordered_map<std::string, std::unique_ptr<Entry>>;

  void Drop(EntryMap::iterator it);
  void CountBytes(size_t added, size_t removed);
  const Entry* Insert(std::string key, std::unique_ptr<Entry> entry);
  void DropIdle();
  void EvictOverBudget();
  // Another size of the sprite the cache holds, nearest to the slot's; null when there is none.
  Entry* StandInFor(const Sprite& sprite, const Slot& slot) const;
  void MarkDrawn(Entry& entry);
  // Asks the helper for the slot, replacing a size of the same sprite it has not started.
  // `soon`: drawn now from a stand-in, so made before what is only prepared. `awaited`: a frame
  // waits for it (there is no stand-in), so a newer size keeps the older one's place in the queue.
  void Ask(const Sprite& sprite, const Slot& slot, bool soon = true, bool awaited = false);
  // What the helper finished, up to about `pixelBudget` pixels (at least one picture).
  void Land(size_t pixelBudget);
  // The asked slot is drawn now after all (under `lock`).
  void Hurry(const std::string& key);
  void HelperLoop(std::stop_token stop);

  SvgRasterizer& rasterizer;
  size_t byteBudget;
  uint64_t idleFrames;
  uint64_t frame = 1;
  uint64_t nextId = 1;
  Stats counters;
  EntryMap entries;
  std::unordered_map<std::string, std::vector<Entry*>> sizesOf;  // by sprite name
  std::unordered_set<std::string> lastWanted;                    // slot keys the last Prepare wanted
  std::function<void(uint64_t)> onEvict;

  // Shared with the helper, under `lock`.
  std::mutex lock;
  std::condition_variable_any wake;
  std::condition_variable idle;
  std::deque<Job> asked;            // not started, at most one per sprite
  std::vector<std::string> making;  // slot keys asked, being made or made and not yet landed
  std::vector<Job> finished;
  uint64_t generation = 0;  // raised by Clear: what was asked before does not land
  bool busy = false;
  std::string makingNow;  // the slot the helper is making
  bool makingNowHurried = false;
  bool standIns = false;
  std::jthread helper;  // last: it stops before what it uses goes
};

}  // namespace Engine
