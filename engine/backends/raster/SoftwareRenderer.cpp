/*
 * Turns a DrawList into the pixels of one frame image while painting as little as it can. Render
 * drops quads that lie under big opaque pictures, turns the rest into Work items in output pixels,
 * then paints the frame in horizontal bands on worker threads, every band walking the same items
 * in order. Last frame's items stay in `previous`: matching leading items can be taken from a copy
 * of the frame (`lead`), and a band may repaint just the box where something changed. The items
 * are complete before the bands start; the bands only read them and write separate rows, so they
 * need no locks.
 */
#include "engine/backends/raster/SoftwareRenderer.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/backends/raster/BandWorkers.h"
#include "engine/backends/raster/FramePool.h"
#include "engine/backends/raster/LinePainter.h"
#include "engine/backends/raster/PixelOps.h"
#include "engine/backends/raster/PngCodec.h"
#include "engine/core/FrameProfile.h"

namespace Engine {

namespace {

// The unit both of threading and of change detection: a band where nothing changed is skipped
// whole, and a changed one repaints a single box.
constexpr int bandRows = 32;
// Pictures over a quarter of the screen that stay put this many frames are kept as drawn; a
// tween or a zoom moves them before that, so they never cost a frame the extra paint.
constexpr int keptAfterFrames = 3;
// Each kept picture costs an image as large as the frame, about 2 MB at 540 x 960 with four bytes
// a pixel.
constexpr size_t keptPictures = 1;

// Ranges are half open, and an empty or inverted one paints nothing. PaintCanvas relies on that
// for bars and gaps that do not exist.
void FillRows(Image& image, int y0, int y1, int x0, int x1, uint32_t pixel) {
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = image.Row(y);
    for (int x = x0; x < x1; ++x) PixelOps::Store(row + x * 4, pixel);
  }
}

// A rectangle of one image into another of the same size.
void CopyRect(const Image& from, Image& to, const PixelRect& r) {
  // Rows lie one after another without padding, so a full-width rectangle goes in one copy: 32
  // rows of 540 pixels are 69120 bytes. `r` must lie inside both images.
  const size_t offset = static_cast<size_t>(r.x0) * 4, bytes = static_cast<size_t>(r.x1 - r.x0) * 4;
  if (r.x0 == 0 && r.x1 == from.width) {
    std::memcpy(to.Row(r.y0), from.Row(r.y0), bytes * (r.y1 - r.y0));
    return;
  }
  for (int y = r.y0; y < r.y1; ++y) std::memcpy(to.Row(y) + offset, from.Row(y) + offset, bytes);
}

// An empty rectangle must add nothing; without these checks a default {0, 0, 0, 0} would stretch
// the box to the image's corner.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Per row of an image `height` rows high, the columns inside `reach` where the quad paints opaque
// pixels (none where that is not known).
std::vector<ColumnRun> OpaqueColumns(const QuadJob& quad, const PixelRect& reach, int height) {
  // Indexed by image row, not by row of `reach`, because Composite looks its runs up by target
  // row. Rows outside `reach` stay empty.
  std::vector<ColumnRun> columns(static_cast<size_t>(height));
  const PixelRect rows{reach.x0, std::max(reach.y0, 0), reach.x1, std::min(reach.y1, height)};
  if (rows.Empty() || !QuadPainter::Hides(quad, rows.y0, rows.y1, columns.data() + rows.y0))
    return std::vector<ColumnRun>(static_cast<size_t>(height));
  for (int y = rows.y0; y < rows.y1; ++y) {
    ColumnRun& run = columns[y];
    // A run can extend past the reach, where nothing of the quad was painted, so it is cut back.
    // One that turns inverted is reset to the plain empty run.
    run = {std::max(run.x0, reach.x0), std::min(run.x1, reach.x1)};
    if (run.Empty()) run = {};
  }
  return columns;
}

}  // namespace

// Covers frame size, screen area and clear colour. A difference in any of them makes Render
// repaint everything, since those pixels belong to no item.
bool SoftwareRenderer::Canvas::operator==(const Canvas&) const = default;

// Sizes below 1 are raised to 1 so there is always a frame to paint into; a thread count of zero
// or less picks the default.
SoftwareRenderer::SoftwareRenderer(TextureCache& textures_, FontRenderer& fonts_, int width, int height,
                                   int threads)
    : textures(textures_),
      fonts(fonts_),
      frame(FramePool::Take(std::max(width, 1), std::max(height, 1))),
      workers(std::make_unique<BandWorkers>(threads > 0 ? threads : BandWorkers::DefaultThreads())) {}

SoftwareRenderer::~SoftwareRenderer() {
  ForgetPrevious();
  ForgetKept();
  FramePool::Give(std::move(frame));
}

// The lead copy and the kept pictures have the old frame's size, so they go back to the pool along
// with it and the next Render paints everything.
void SoftwareRenderer::Resize(int width, int height) {
  FramePool::Give(std::move(frame));
  frame = FramePool::Take(std::max(width, 1), std::max(height, 1));
  ForgetPrevious();
  ForgetKept();
}

void SoftwareRenderer::ForgetKept() {
  for (auto& k : keptDrawings) FramePool::Give(std::move(k->pixels));
  keptDrawings.clear();
}

void SoftwareRenderer::SetReuse(bool on) {
  reuseOn = on;
  ForgetPrevious();
}

// Clearing `drawn` is what forces the full repaint. `work` still holds the last items and is
// swapped into `previous` by the next Render, but is not compared while `drawn` is false.
// `leadItems` must drop to 0 together with the buffer it describes.
void SoftwareRenderer::ForgetPrevious() {
  drawn = false;
  leadItems = 0;
  FramePool::Give(std::move(lead));
  previous.clear();
}

std::string SoftwareRenderer::SaveFrame(const std::filesystem::path& path) const {
  return PngCodec::Write(frame, path);
}

void SoftwareRenderer::Render(const DrawList& list) {
  ++frameNumber;
  textures.BeginFrame();
  Viewport view = Viewport::Fit(frame.width, frame.height);
  // Shake is given in scene units, so it is scaled too: 10 units at scale 0.5 move the items 5
  // output pixels. The screen rectangle below leaves it out, so the background and the bars stay
  // still.
  Affine toOutput{view.scale,
                  0,
                  0,
                  view.scale,
                  view.offsetX + list.shake.x * view.scale,
                  view.offsetY + list.shake.y * view.scale};
  const PixelRect screen{view.Left(), view.Top(), view.Right(), view.Bottom()};
  const DrawList& shown = Shown(list, screen, view.scale, toOutput);
  textures.Prefetch(shown, view.scale);
  // Last frame's items become `previous` and the older list's storage is reused, as Prepare clears
  // `work` before filling it. The swap has to come before Prepare, or there would be nothing to
  // compare with.
  std::swap(previous, work);
  Prepare(shown, view, toOutput);

  const Canvas canvas{frame.width, frame.height, screen, list.clearColor};
  KeepBigPictures(canvas.screen);
  const bool asBefore = reuseOn && drawn && canvas == previousCanvas;
  const size_t same = asBefore ? SameLeadingItems() : 0;
  // A copy that holds an item which has since changed is useless as a whole, as items cannot be
  // taken out of it again.
  if (!asBefore || leadItems > same) leadItems = 0;
  // The plan starts after the items already in the copy and retakes the copy when more of them
  // held still. With 7 items in it: 7 the same gives {7, 0}, 9 the same gives {7, 9}, which paints
  // items 7 and 8 over the copy and then saves it, and 4 the same gives {0, 4}.
  const Plan plan{leadItems, same > leadItems ? same : 0};
  if (plan.snapshotAt > 0 && (lead.width != frame.width || lead.height != frame.height))
    lead = FramePool::Take(frame.width, frame.height);  // every band is copied in whole
  // While the copy is retaken every band passes through it whole.
  const bool keepPixels = asBefore && plan.snapshotAt == 0;
  // Rounded up, so a shorter last band takes the remaining rows: 970 rows make 31 bands, the last
  // one 10 rows high.
  const int bands = (frame.height + bandRows - 1) / bandRows;
  std::atomic<int> kept{0};
  std::atomic<int64_t> painted{0};
  FrameProfile::Scope paint("paint");
  workers->Run(bands, [&](int band) {
    const PixelRect rows{0, band * bandRows, frame.width, std::min(frame.height, (band + 1) * bandRows)};
    // Changes are looked for inside the screen only: with an equal canvas the bars around it are
    // already right. The whole band, bars included, is painted otherwise.
    const PixelRect area = keepPixels ? BandChanges(rows.Intersect(canvas.screen)) : rows;
    if (area.Empty()) {
      // The two counters are plain sums read after the bands are done, so relaxed order is enough.
      kept.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    painted.fetch_add(int64_t(area.x1 - area.x0) * (area.y1 - area.y0), std::memory_order_relaxed);
    PaintBand(rows, area, canvas, plan);
  });
  // Set after all bands have run, since each band saves its own rows of the copy and the plan they
  // share must not shift meanwhile.
  if (plan.snapshotAt > 0) leadItems = plan.snapshotAt;
  previousCanvas = canvas;
  drawn = true;
  reuse = {kept.load(),
           bands,
           painted.load(),
           static_cast<int>(plan.from),
           static_cast<int>(work.size()),
           static_cast<int>(std::count_if(work.begin(), work.end(), [](const Work& w) { return w.drawn; }))};

  // Items point straight at pixels owned by the texture and font caches, so the caches are told
  // the frame is over only after painting.
  fonts.EndFrame();
  textures.EndFrame();
  // Mask composites last only while their quad is prepared frame after frame. A quad dropped by
  // Shown also loses its composite and starts afresh when it reappears.
  std::erase_if(masks, [&](const auto& entry) { return entry.second.lastFrame != frameNumber; });
}

// Walks the quads from last to first, gathering big covers and marking each quad whose visible
// part lies wholly in the opaque box of a later one. Lines and texts always stay. The result is
// either `list` itself or `shownList`, which the next call may overwrite.
const DrawList& SoftwareRenderer::Shown(const DrawList& list, const PixelRect& screen, float scale,
                                        const Affine& toOutput) {
  if (!shortcutsOn) return list;
  const int64_t quarter = int64_t(screen.x1 - screen.x0) * (screen.y1 - screen.y0) / 4;
  // An empty rectangle counts as not inside, so a quad off the screen is left in the list rather
  // than marked as hidden.
  auto inside = [](const PixelRect& r, const PixelRect& box) { return !r.Empty() && r.Intersect(box) == r; };
  // Big pictures after the quad looked at; what one paints opaquely is worked out only when a quad
  // before it lies within its bounds, and taken from the last frame when it has not moved.
  struct Cover {
    const DrawQuad* quad;
    PixelRect reach;
    bool known = false;
    PixelRect box;
  };
  std::vector<Cover> covers;
  std::vector<CoverBox> boxes;
  auto boxOf = [&](Cover& cover) -> const PixelRect& {
    if (cover.known) return cover.box;
    // Marked as known before the lookups, so a picture that is not found is not looked up again
    // for each quad; its box stays empty and hides nothing.
    cover.known = true;
    const DrawQuad& q = *cover.quad;
    auto [width, height] = TextureCache::PictureSize(q, scale);
    const TextureCache::Entry* entry = textures.Find(*q.sprite, width, height);
    if (!entry) return cover.box;
    const CoverBox key{
        entry->id, Affine{q.a, q.b, q.c, q.d, q.tx, q.ty}.Then(toOutput), q.tint, cover.reach, {}};
    auto known =
        std::find_if(coverBoxes.begin(), coverBoxes.end(), [&](const CoverBox& b) { return b.Same(key); });
    cover.box = known != coverBoxes.end() ? known->box : OpaqueBox(q, *entry, toOutput, cover.reach);
    // Collects just the boxes asked for in this frame. They replace `coverBoxes` at the end, so
    // entries nobody used fall away.
    boxes.push_back(key);
    boxes.back().box = cover.box;
    return cover.box;
  };
  std::vector<char> hidden;
  for (size_t i = list.items.size(); i-- > 0;) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawItem::Kind::Quad) continue;
    const DrawQuad& q = item.quad;
    QuadJob placed;
    placed.toOutput = Affine{q.a, q.b, q.c, q.d, q.tx, q.ty}.Then(toOutput);
    PixelRect reach = placed.Bounds().Intersect(screen);
    if (item.clipped) reach = reach.Intersect(PixelRectOf(item.clip, toOutput));
    // The cheap bounds test comes first and spares most covers the work of boxOf. A hidden quad
    // does not become a cover itself: whatever it covers within its reach is also under the quad
    // that hides it.
    if (std::any_of(covers.begin(), covers.end(),
                    [&](Cover& c) { return inside(reach, c.reach) && inside(reach, boxOf(c)); })) {
      if (hidden.empty()) hidden.assign(list.items.size(), 0);
      hidden[i] = 1;
      continue;
    }
    const bool big = int64_t(reach.x1 - reach.x0) * (reach.y1 - reach.y0) >= quarter && !reach.Empty();
    // Clipped and masked quads are not used as covers, and at most four are held, which bounds the
    // tests per quad.
    if (big && !item.clipped && q.sprite && !q.mask && covers.size() < 4)
      covers.push_back({&q, reach, false, {}});
  }
  coverBoxes = std::move(boxes);
  if (hidden.empty()) return list;
  shownList.clearColor = list.clearColor;
  shownList.shake = list.shake;
  shownList.items.clear();
  for (size_t i = 0; i < list.items.size(); ++i)
    if (!hidden[i]) shownList.items.push_back(list.items[i]);
  return shownList;
}

PixelRect SoftwareRenderer::OpaqueBox(const DrawQuad& quad, const TextureCache::Entry& entry,
                                      const Affine& toOutput, const PixelRect& within) {
  QuadJob job;
  job.toOutput = Affine{quad.a, quad.b, quad.c, quad.d, quad.tx, quad.ty}.Then(toOutput);
  job.tint = quad.tint;
  job.fillKind = quad.fillKind;
  job.texture = TextureView::OfBordered(entry.image, quad.sprite->region, &entry.ink, entry.id);
  job.texture.opaque = &entry.ink.opaque;
  std::vector<ColumnRun> columns(static_cast<size_t>(std::max(within.y1 - within.y0, 0)));
  if (columns.empty() || !QuadPainter::Hides(job, within.y0, within.y1, columns.data())) return {};
  // The first run of rows it hides, as wide as all of them: a full-screen picture's whole screen.
  PixelRect box;
  // The box narrows to the columns that all its rows share. Runs [0, 100) and [4, 96) on rows 10
  // and 11 followed by an empty row 12 give columns [4, 96) of rows 10 and 11. Empty rows before
  // the first run are passed over.
  for (int y = within.y0; y < within.y1; ++y) {
    const ColumnRun& run = columns[y - within.y0];
    const PixelRect row{std::max(run.x0, within.x0), y, std::min(run.x1, within.x1), y + 1};
    if (row.Empty()) {
      if (!box.Empty()) break;
      continue;
    }
    box = box.Empty() ? row : PixelRect{std::max(box.x0, row.x0), box.y0, std::min(box.x1, row.x1), y + 1};
  }
  return box;
}

void SoftwareRenderer::Prepare(const DrawList& list, const Viewport& view, const Affine& toOutput) {
  work.clear();
  for (const DrawItem& item : list.items) {
    // A quad without a raster, a text without a layout or a line without points adds no item. The
    // size check keeps its clip from landing on the item before.
    const std::size_t before = work.size();
    switch (item.kind) {
      case DrawItem::Kind::Quad:
        PrepareQuad(item.quad, view.scale, toOutput);
        break;
      case DrawItem::Kind::Line:
        PrepareLine(item.line, view.scale, toOutput);
        break;
      case DrawItem::Kind::Text:
        PrepareText(item.text, view.scale, toOutput);
        break;
    }
    if (item.clipped && work.size() > before) {
      Work& w = work.back();
      w.clipped = true;
      w.clip = PixelRectOf(item.clip, toOutput);
      // Narrower bounds let bands and change boxes pass over the part cut away; the clip is kept
      // as well because painting needs it.
      w.bounds = w.bounds.Intersect(w.clip);
    }
  }
}

// A quad without a sprite keeps an empty texture and becomes a solid rectangle. One whose mask is
// not usable is drawn unmasked.
void SoftwareRenderer::PrepareQuad(const DrawQuad& quad, float scale, const Affine& toOutput) {
  Work w;
  w.quad.toOutput = Affine{quad.a, quad.b, quad.c, quad.d, quad.tx, quad.ty}.Then(toOutput);
  w.quad.tint = quad.tint;
  w.quad.fillKind = quad.fillKind;
  w.quad.fillAmount = quad.fillAmount;
  if (quad.sprite) {
    auto [width, height] = TextureCache::PictureSize(quad, scale);
    const TextureCache::Entry* raster = textures.Get(*quad.sprite, width, height);
    if (!raster) return;
    const Rect& region = quad.sprite->region;
    if (quad.mask && MaskedRaster::Usable(*quad.mask)) {
      FrameProfile::Scope scope("mask", TextureCache::ArtName(quad.sprite->name));
      MaskedTexture(w, *raster, *quad.mask, region);
    } else {
      w.quad.texture = TextureView::OfBordered(raster->image, region, &raster->ink, raster->id);
      // Only the unmasked raster passes on its opaque runs. The masked branch leaves them null,
      // because the mask may have made those texels see-through, and Hides then reports nothing.
      w.quad.texture.opaque = &raster->ink.opaque;
    }
  }
  w.bounds = w.quad.Bounds();
  work.push_back(std::move(w));
}

void SoftwareRenderer::MaskedTexture(Work& w, const TextureCache::Entry& raster, const CoverageMask& mask,
                                     const Rect& region) {
  MaskState& state = masks[&mask];
  state.lastFrame = frameNumber;
  // Read before Update, which may give the composite a new id. When it does and there was an
  // earlier one, the old id and the output pixels the change can reach are noted, so BandChanges
  // can repaint less than the whole quad.
  const uint64_t before = state.raster.id();
  const PixelRect changed = state.raster.Update(raster, mask, region, shortcutsOn);
  // The mask only takes alpha away, so the raster's ink still bounds the composite's.
  w.quad.texture = TextureView::OfBordered(state.raster.image(), region, &raster.ink, state.raster.id());
  if (before != 0 && before != state.raster.id()) {
    w.redoneFrom = before;
    w.redone = w.quad.Reading(changed);
  }
}

void SoftwareRenderer::PrepareText(const DrawText& text, float scale, const Affine& toOutput) {
  FrameProfile::Scope scope("text");
  const FontRenderer::Block* block = fonts.LayoutFor(text, scale);
  if (!block) return;
  Work w;
  w.quad.texture = TextureView::OfBordered(block->image, {0, 0, 1, 1}, &block->ink, block->id);
  w.quad.texture.opaque = &block->ink.opaque;
  w.quad.tint = text.color;
  w.quad.toOutput = FontRenderer::Placement(text, *block, scale, toOutput);
  w.bounds = w.quad.Bounds();
  work.push_back(std::move(w));
}

void SoftwareRenderer::PrepareLine(const DrawLine& line, float scale, const Affine& toOutput) {
  if (line.points.empty()) return;
  Work w;
  w.isLine = true;
  w.points.reserve(line.points.size());
  for (const Vector2& p : line.points) w.points.push_back(toOutput.Apply(p));
  w.width = line.width * scale;
  w.color = line.color;
  w.bounds = LinePainter::Bounds(w.points, w.width);
  work.push_back(std::move(w));
}

// True when both items would paint the same pixels. `drawn` is left out because a kept picture
// gives the same result as painting the quad.
bool SoftwareRenderer::SameDrawing(const Work& a, const Work& b) {
  if (a.isLine != b.isLine || a.clipped != b.clipped || !(a.bounds == b.bounds)) return false;
  if (a.clipped && !(a.clip == b.clip)) return false;
  if (a.isLine) return a.points == b.points && a.width == b.width && a.color == b.color;
  const QuadJob &p = a.quad, &q = b.quad;
  const TextureView &s = p.texture, &t = q.texture;
  // A picture is known by its id; one without an id is never taken for the same.
  const bool samePicture = s.Empty() ? t.Empty() : s.id != 0 && s.id == t.id && s.region == t.region;
  return samePicture && p.toOutput == q.toOutput && p.tint == q.tint && p.fillKind == q.fillKind &&
         p.fillAmount == q.fillAmount;
}

// The same drawing but for its composite, which was `before`'s and has been redone in part.
bool SoftwareRenderer::PartlyRedone(const Work& now, const Work& before) {
  // Puts the old id back for the comparison: a composite that went from id 12 to 13 is compared as
  // 12, so moving or tinting the quad still counts as a full change.
  Work was = now;
  was.quad.texture.id = now.redoneFrom;
  return SameDrawing(was, before);
}

size_t SoftwareRenderer::SameLeadingItems() const {
  size_t n = 0;
  while (n < work.size() && n < previous.size() && SameDrawing(work[n], previous[n])) ++n;
  return n;
}

// A band's pixels are its canvas's and those of the items that reach into it, in order. Where
// no item that changed reaches, now or in the last frame, every item does to a pixel what it did
// before, so only the box around those items' pixels is painted again.
PixelRect SoftwareRenderer::BandChanges(const PixelRect& inside) const {
  auto nextIn = [&](const std::vector<Work>& items, size_t i) {
    while (i < items.size() && items[i].bounds.Intersect(inside).Empty()) ++i;
    return i;
  };
  PixelRect changed;
  auto add = [&](const PixelRect& r) { changed = Union(changed, r.Intersect(inside)); };
  // Items that reach the band are paired by order, not by identity. If A, B, C becomes A, C, then
  // B is paired with C and C with nothing, so both areas are repainted: more than needed, but no
  // changed pixel is missed.
  size_t i = nextIn(work, 0), j = nextIn(previous, 0);
  while (i < work.size() || j < previous.size()) {
    if (i < work.size() && j < previous.size()) {
      const Work &now = work[i], &before = previous[j];
      if (!SameDrawing(now, before)) {
        if (now.redoneFrom != 0 && PartlyRedone(now, before)) {
          add(now.redone.Intersect(now.bounds));
        } else {
          // Both places count: the new one to draw the item, the old one to uncover what was under
          // it.
          add(now.bounds);
          add(before.bounds);
        }
      }
    } else {
      add(i < work.size() ? work[i].bounds : previous[j].bounds);
    }
    if (i < work.size()) i = nextIn(work, i + 1);
    if (j < previous.size()) j = nextIn(previous, j + 1);
  }
  return changed;
}

// `area`: the whole band, or the part of it inside the screen to paint again.
void SoftwareRenderer::PaintBand(const PixelRect& band, const PixelRect& area, const Canvas& canvas,
                                 const Plan& plan) {
  const PixelRect inside = band.Intersect(canvas.screen);
  const PixelRect painted = area.Intersect(inside);
  // Each thread keeps its buffers from band to band instead of allocating them anew; FindHidden
  // resets what it uses.
  thread_local Hidden hidden;
  FindHidden(painted, inside, plan, hidden);
  if (plan.from > 0) {
    // The copy already holds the clear colour, the bars and the first `plan.from` items, so none
    // of these is painted again.
    CopyRect(lead, frame, area);
  } else {
    // After the walk down the items, the cover is what hides the clear colour.
    const HiddenRows under{painted.y0, hidden.cover.data(), static_cast<int>(hidden.cover.size())};
    PaintCanvas(area, painted, canvas.clear, under);
  }
  for (size_t i = plan.from;; ++i) {
    // Tested before the end of the list, because when no item changed the copy is due after the
    // last one, at i == work.size().
    if (plan.snapshotAt > 0 && i == plan.snapshotAt) CopyRect(frame, lead, band);
    if (i == work.size()) break;
    const Work& w = work[i];
    if (w.bounds.Intersect(painted).Empty()) continue;
    // The reach keeps the full columns of screen and clip even when `area` is small. Rows are laid
    // out across it, so a partial repaint matches the pixels around it exactly.
    const PixelRect reach = w.clipped ? inside.Intersect(w.clip) : inside;
    if (w.isLine) {
      LinePainter::Paint(frame, reach.Intersect(area), w.points, w.width, w.color);
    } else {
      const HiddenRows rows = hidden.For(i, painted.y0);
      if (w.drawn) {
        QuadPainter::Composite(frame, *w.drawn, reach.Intersect(area), &rows, w.drawnOpaque);
      } else {
        QuadPainter::Paint(frame, reach.Intersect(area), reach, w.quad, QuadPainter::Widest(), &rows);
      }
    }
  }
}

// Pixels come out as the quad paints them: a quad's pixel is its colour over what is under it,
// and painted over clear pixels it is that colour alone.
void SoftwareRenderer::KeepBigPictures(const PixelRect& screen) {
  const int64_t quarter = int64_t(screen.x1 - screen.x0) * (screen.y1 - screen.y0) / 4;
  for (Work& w : work) {
    const PixelRect shown = w.bounds.Intersect(screen);
    if (!shortcutsOn || w.isLine || shown.Empty() ||
        int64_t(shown.x1 - shown.x0) * (shown.y1 - shown.y0) < quarter)
      continue;
    // The match must come from the very last frame, so a picture that was away for a frame starts
    // counting again. It also stops two equal items in one frame from sharing an entry, as the
    // first has already set `lastFrame`.
    auto found = std::find_if(keptDrawings.begin(), keptDrawings.end(), [&](const auto& k) {
      return k->lastFrame + 1 == frameNumber && k->screen == screen && SameDrawing(k->drawing, w);
    });
    if (found == keptDrawings.end()) {
      // A picture that moved still holds its place until the end of this call, so another one
      // waits a frame for it.
      if (keptDrawings.size() >= keptPictures) continue;
      keptDrawings.push_back(std::make_unique<Kept>(Kept{w, screen, 0, 0, {}}));
      found = keptDrawings.end() - 1;
    }
    Kept& k = **found;
    k.lastFrame = frameNumber;
    // Counts this frame too: the picture is painted aside on its third still frame and reused from
    // then on, including in that frame.
    if (++k.frames >= keptAfterFrames && k.pixels.Empty()) {
      FrameProfile::Scope scope("keep");
      k.pixels = FramePool::Take(frame.width, frame.height);
      std::fill(k.pixels.pixels.begin(), k.pixels.pixels.end(), uint8_t{0});  // painted over clear
      const PixelRect reach = w.clipped ? screen.Intersect(w.clip) : screen;
      QuadPainter::Paint(k.pixels, reach, reach, w.quad);
      k.opaque = OpaqueColumns(w.quad, reach, frame.height);
    }
    // Entries are held by pointer, so these addresses survive changes to the vector. They are
    // meant for this frame's `work` alone: an entry dropped below may still be named by items in
    // `previous`.
    if (!k.pixels.Empty()) w.drawn = &k.pixels, w.drawnOpaque = k.opaque.data();
  }
  std::erase_if(keptDrawings, [&](const auto& k) {
    if (k->lastFrame == frameNumber) return false;
    FramePool::Give(std::move(k->pixels));
    return true;
  });
}

// `rows` holds one block of cover.size() rows per item that has something over it; with 32 rows
// painted, the second block starts at 32. An item without a block gets an empty answer and is
// painted in full.
HiddenRows SoftwareRenderer::Hidden::For(size_t item, int y0) const {
  if (firstRow[item] < 0) return {};
  return {y0, rows.data() + firstRow[item], static_cast<int>(cover.size())};
}

// What each item need not paint: a pixel an item painted later covers opaquely ends up with that
// item's colour whatever was under it. An item before the copy of the leading items is only
// hidden by others before it, so the copy holds what they drew.
void SoftwareRenderer::FindHidden(const PixelRect& painted, const PixelRect& inside, const Plan& plan,
                                  Hidden& hidden) const {
  hidden.firstRow.assign(work.size(), -1);
  hidden.rows.clear();
  hidden.cover.assign(static_cast<size_t>(std::max(painted.y1 - painted.y0, 0)), {});
  bool any = false;
  // Runs from the last item down, so `cover` holds what later items hide when each one is reached.
  // With shortcuts off the loop does not run and nothing is hidden.
  for (size_t i = shortcutsOn ? work.size() : 0; i-- > plan.from;) {
    // Item i is the last one that goes into the copy. Cover from later items is dropped here, or
    // the copy would have holes where they happened to lie.
    if (i + 1 == plan.snapshotAt && any) {
      std::fill(hidden.cover.begin(), hidden.cover.end(), HiddenRows::Row{});
      any = false;
    }
    const Work& w = work[i];
    if (w.bounds.Intersect(painted).Empty()) continue;
    if (any) {
      // Stored before the item adds its own runs, so it cannot hide itself, and as an index
      // because `rows` may move when it grows.
      hidden.firstRow[i] = static_cast<int>(hidden.rows.size());
      hidden.rows.insert(hidden.rows.end(), hidden.cover.begin(), hidden.cover.end());
    }
    if (w.isLine) continue;
    const PixelRect reach = (w.clipped ? inside.Intersect(w.clip) : inside).Intersect(painted);
    if (reach.Empty()) continue;
    hidden.columns.resize(static_cast<size_t>(reach.y1 - reach.y0));
    if (!QuadPainter::Hides(w.quad, reach.y0, reach.y1, hidden.columns.data())) continue;
    for (int y = reach.y0; y < reach.y1; ++y) {
      const ColumnRun& run = hidden.columns[y - reach.y0];
      const ColumnRun inReach{std::max(run.x0, reach.x0), std::min(run.x1, reach.x1)};
      if (inReach.Empty()) continue;
      // Hides fills `columns` from the reach's first row, while `cover` counts from the first
      // painted row, hence the two offsets.
      hidden.cover[y - painted.y0].Add(inReach);
      any = true;
    }
  }
}

void SoftwareRenderer::PaintCanvas(const PixelRect& band, const PixelRect& inside, Color clear,
                                   const HiddenRows& covered) {
  const uint32_t black = 0xFF000000u;
  const uint32_t background = PixelOps::Pack(PixelOps::PremultipliedLanes({clear.r, clear.g, clear.b, 1}));
  if (inside.Empty()) {
    FillRows(frame, band.y0, band.y1, band.x0, band.x1, black);
    return;
  }
  // The four bars around the screen part of the band. When just a changed box is repainted, `band`
  // and `inside` are equal and all four are empty.
  FillRows(frame, band.y0, inside.y0, band.x0, band.x1, black);
  FillRows(frame, inside.y1, band.y1, band.x0, band.x1, black);
  FillRows(frame, inside.y0, inside.y1, band.x0, inside.x0, black);
  FillRows(frame, inside.y0, inside.y1, inside.x1, band.x1, black);
  for (int y = inside.y0; y < inside.y1; ++y) {
    int x = inside.x0;
    // Paints the gaps between the hidden runs. For columns [0, 100) with runs [10, 30) and [50,
    // 100) that is [0, 10) and [30, 50), and the last fill is empty. Skipped pixels keep old
    // values until an opaque item paints them, so the runs must come from items painted in this
    // same pass.
    if (const HiddenRows::Row* row = covered.At(y)) {
      for (int i = 0; i < row->count; ++i) {
        FillRows(frame, y, y + 1, x, std::min(row->runs[i].x0, inside.x1), background);
        x = std::max(x, row->runs[i].x1);
      }
    }
    FillRows(frame, y, y + 1, x, inside.x1, background);
  }
}

}  // namespace Engine
