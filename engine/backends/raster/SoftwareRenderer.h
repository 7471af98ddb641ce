#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/MaskedRaster.h"
#include "engine/backends/raster/QuadPainter.h"
#include "engine/backends/raster/Viewport.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

namespace Engine {

class BandWorkers;

// Draws frames into an image of any size: the reference screen scaled uniformly and centred,
// black bars where the shapes differ. Screenshots and the simulator use it. Every item is
// turned into pixels-ready work first (rasters, text blocks, masked composites), then bands of
// rows are painted in parallel; a band's result does not depend on how the work was split.
// Frames in a row mostly repeat what the last one drew, so that is not painted again: in each
// band only the pixels that an item which changed covers (now or before) are painted, starting
// from a copy of the frame as it stood after the longest run of leading items that did not change.
class SoftwareRenderer : public Renderer {
 public:
  // `threads` 0: BandWorkers::DefaultThreads().
  SoftwareRenderer(TextureCache& textures, FontRenderer& fonts, int width = Screen::width,
                   int height = Screen::height, int threads = 0);
  ~SoftwareRenderer() override;

  void Render(const DrawList& list) override;
  void Resize(int width, int height);
  // The last frame drawn (its pixels are undefined before the first Render).
  const Image& Frame() const { return frame; }
  // What the last Render left out: its bands kept as they were, the pixels it painted, the
  // leading items it started from a copy of instead of painting them, and the big pictures it
  // composited as they were drawn before.
  struct Reuse {
    int bandsKept = 0, bands = 0;
    int64_t pixelsPainted = 0;
    int itemsCopied = 0, items = 0;
    int picturesKept = 0;
  };
  const Reuse& LastReuse() const { return reuse; }
  // Off: every frame is painted from nothing (to measure that, or to compare against).
  void SetReuse(bool on);
  // Off: every item paints all its pixels from its raster, even those a later item covers
  // opaquely, no picture is kept as drawn, and every masked composite is made here rather than
  // taken from another renderer (to compare against).
  void SetShortcuts(bool on) { shortcutsOn = on; }
  // Empty string on success, else what went wrong.
  std::string SaveFrame(const std::filesystem::path& path) const;

 private:
  struct Work {
    PixelRect bounds;
    bool clipped = false;
    PixelRect clip;  // when clipped: the only pixels it may touch
    bool isLine = false;
    QuadJob quad;
    // A composite redone in part this frame: the picture it was before, and the output pixels
    // that read what changed.
    uint64_t redoneFrom = 0;
    PixelRect redone;
    std::vector<Vector2> points;
    float width = 0;
    Color color;
    const Image* drawn = nullptr;            // the quad painted over clear pixels, when kept
    const ColumnRun* drawnOpaque = nullptr;  // per row of `drawn`, columns it holds opaque
  };
  // A big picture that stays put, painted once over clear pixels, so frames only composite it.
  struct Kept {
    Work drawing;
    PixelRect screen;
    int frames = 0;  // drawn this way in a row
    uint64_t lastFrame = 0;
    Image pixels;                   // empty until it has stayed for a few frames
    std::vector<ColumnRun> opaque;  // per row of `pixels`, columns known opaque
  };
  struct MaskState {
    MaskedRaster raster;
    uint64_t lastFrame = 0;
  };

  // `list`, or a copy without the quads an opaque picture drawn after them hides whole (the win
  // screen over a level): they would paint nothing, and their rasters need not be made or kept.
  const DrawList& Shown(const DrawList& list, const PixelRect& screen, float scale, const Affine& toOutput);
  // The largest box the quad (with its raster `entry`) paints opaquely, inside `within`.
  static PixelRect OpaqueBox(const DrawQuad& quad, const TextureCache::Entry& entry, const Affine& toOutput,
                             const PixelRect& within);
  void Prepare(const DrawList& list, const Viewport& view, const Affine& toOutput);
  void PrepareQuad(const DrawQuad& quad, float scale, const Affine& toOutput);
  void PrepareText(const DrawText& text, float scale, const Affine& toOutput);
  void PrepareLine(const DrawLine& line, float scale, const Affine& toOutput);
  void MaskedTexture(Work& w, const TextureCache::Entry& raster, const CoverageMask& mask,
                     const Rect& region);
  // What a band's pixels depend on besides its items.
  struct Canvas {
    int width = 0, height = 0;
    PixelRect screen;
    Color clear;
    bool operator==(const Canvas&) const;
  };
  // Where a frame's bands start and where the copy of the leading items is taken.
  struct Plan {
    size_t from = 0;        // items before it come from `lead`
    size_t snapshotAt = 0;  // after this many items the band is copied into `lead`; 0: not this frame
  };

  // Per item of a band, the columns of its rows that items painted after it cover opaquely.
  struct Hidden {
    std::vector<int> firstRow;  // per item, into `rows`; -1: nothing of it is hidden
    std::vector<HiddenRows::Row> rows, cover;
    std::vector<ColumnRun> columns;
    HiddenRows For(size_t item, int y0) const;
  };

  static bool SameDrawing(const Work& a, const Work& b);
  static bool PartlyRedone(const Work& now, const Work& before);
  size_t SameLeadingItems() const;
  PixelRect BandChanges(const PixelRect& inside) const;
  void PaintBand(const PixelRect& band, const PixelRect& area, const Canvas& canvas, const Plan& plan);
  void FindHidden(const PixelRect& painted, const PixelRect& inside, const Plan& plan, Hidden& hidden) const;
  // Bars and clear colour, the latter not under `covered`.
  void PaintCanvas(const PixelRect& band, const PixelRect& inside, Color clear, const HiddenRows& covered);
  void ForgetPrevious();
  void ForgetKept();
  void KeepBigPictures(const PixelRect& screen);

  TextureCache& textures;
  FontRenderer& fonts;
  Image frame;
  std::vector<Work> work;
  DrawList shownList;  // what Shown leaves of a frame's list, when it leaves out anything
  // What a big picture painted opaquely, by its raster and placement, from the last frame.
  struct CoverBox {
    uint64_t id = 0;
    Affine placed;
    Color tint;
    PixelRect reach, box;
    bool Same(const CoverBox& o) const {
      return id == o.id && placed == o.placed && tint == o.tint && reach == o.reach;
    }
  };
  std::vector<CoverBox> coverBoxes;
  // The last frame's items and canvas; `lead` holds that frame after its first `leadItems` items.
  std::vector<Work> previous;
  Canvas previousCanvas;
  bool drawn = false;
  Image lead;
  size_t leadItems = 0;
  bool reuseOn = true;
  bool shortcutsOn = true;
  std::vector<std::unique_ptr<Kept>> keptDrawings;
  Reuse reuse;
  std::unordered_map<const CoverageMask*, MaskState> masks;
  uint64_t frameNumber = 0;
  std::unique_ptr<BandWorkers> workers;
};

}  // namespace Engine
