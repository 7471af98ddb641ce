#include "engine/backends/raster/SoftwareRenderer.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/backends/raster/BandWorkers.h"
#include "engine/backends/raster/LinePainter.h"
#include "engine/backends/raster/PixelOps.h"
#include "engine/backends/raster/PngCodec.h"

namespace Engine {

namespace {

constexpr int bandRows = 32;

void FillRows(Image& image, int y0, int y1, int x0, int x1, uint32_t pixel) {
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = image.Row(y);
    for (int x = x0; x < x1; ++x) PixelOps::Store(row + x * 4, pixel);
  }
}

// Whole rows [band.y0, band.y1) of one image into another of the same size.
void CopyRows(const Image& from, Image& to, const PixelRect& band) {
  std::memcpy(to.Row(band.y0), from.Row(band.y0), static_cast<size_t>(band.y1 - band.y0) * from.width * 4);
}

}  // namespace

bool SoftwareRenderer::Canvas::operator==(const Canvas&) const = default;

SoftwareRenderer::SoftwareRenderer(TextureCache& textures_, FontRenderer& fonts_, int width, int height,
                                   int threads)
    : textures(textures_),
      fonts(fonts_),
      frame(std::max(width, 1), std::max(height, 1)),
      workers(std::make_unique<BandWorkers>(threads > 0 ? threads : BandWorkers::DefaultThreads())) {}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::Resize(int width, int height) {
  frame = Image(std::max(width, 1), std::max(height, 1));
  ForgetPrevious();
}

void SoftwareRenderer::SetReuse(bool on) {
  reuseOn = on;
  ForgetPrevious();
}

void SoftwareRenderer::ForgetPrevious() {
  drawn = false;
  leadItems = 0;
  lead = Image();
  previous.clear();
}

std::string SoftwareRenderer::SaveFrame(const std::filesystem::path& path) const {
  return PngCodec::Write(frame, path);
}

void SoftwareRenderer::Render(const DrawList& list) {
  ++frameNumber;
  textures.BeginFrame();
  Viewport view = Viewport::Fit(frame.width, frame.height);
  Affine toOutput{view.scale,
                  0,
                  0,
                  view.scale,
                  view.offsetX + list.shake.x * view.scale,
                  view.offsetY + list.shake.y * view.scale};
  textures.Prefetch(list, view.scale);
  std::swap(previous, work);
  Prepare(list, view, toOutput);

  const Canvas canvas{
      frame.width, frame.height, {view.Left(), view.Top(), view.Right(), view.Bottom()}, list.clearColor};
  const bool asBefore = reuseOn && drawn && canvas == previousCanvas;
  const size_t same = asBefore ? SameLeadingItems() : 0;
  if (!asBefore || leadItems > same) leadItems = 0;
  const Plan plan{leadItems, same > leadItems ? same : 0};
  if (plan.snapshotAt > 0 && (lead.width != frame.width || lead.height != frame.height))
    lead = Image(frame.width, frame.height);
  // While the copy is retaken every band passes through it, so none is left as it was.
  const bool keepBands = asBefore && plan.snapshotAt == 0;
  const int bands = (frame.height + bandRows - 1) / bandRows;
  std::atomic<int> kept{0};
  workers->Run(bands, [&](int band) {
    const PixelRect rows{0, band * bandRows, frame.width, std::min(frame.height, (band + 1) * bandRows)};
    if (keepBands && BandUnchanged(rows.Intersect(canvas.screen))) {
      kept.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    PaintBand(rows, canvas, plan);
  });
  if (plan.snapshotAt > 0) leadItems = plan.snapshotAt;
  previousCanvas = canvas;
  drawn = true;
  reuse = {kept.load(), bands, static_cast<int>(plan.from), static_cast<int>(work.size())};

  fonts.EndFrame();
  std::erase_if(masks, [&](const auto& entry) { return entry.second.lastFrame != frameNumber; });
}

void SoftwareRenderer::Prepare(const DrawList& list, const Viewport& view, const Affine& toOutput) {
  work.clear();
  for (const DrawItem& item : list.items) {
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
      w.bounds = w.bounds.Intersect(w.clip);
    }
  }
}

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
    w.quad.texture = quad.mask && MaskedRaster::Usable(*quad.mask)
                         ? MaskedTexture(*raster, *quad.mask, region)
                         : TextureView::OfBordered(raster->image, region, &raster->ink, raster->id);
  }
  w.bounds = w.quad.Bounds();
  work.push_back(std::move(w));
}

TextureView SoftwareRenderer::MaskedTexture(const TextureCache::Entry& raster, const CoverageMask& mask,
                                            const Rect& region) {
  MaskState& state = masks[&mask];
  state.lastFrame = frameNumber;
  state.raster.Update(raster, mask, region);
  // The mask only takes alpha away, so the raster's ink still bounds the composite's.
  return TextureView::OfBordered(state.raster.image(), region, &raster.ink, state.raster.id());
}

void SoftwareRenderer::PrepareText(const DrawText& text, float scale, const Affine& toOutput) {
  const FontRenderer::Block* block = fonts.LayoutFor(text, scale);
  if (!block) return;
  Work w;
  w.quad.texture = TextureView::OfBordered(block->image, {0, 0, 1, 1}, &block->ink, block->id);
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

size_t SoftwareRenderer::SameLeadingItems() const {
  size_t n = 0;
  while (n < work.size() && n < previous.size() && SameDrawing(work[n], previous[n])) ++n;
  return n;
}

// A band's pixels are its canvas's and those of the items that reach into it, in order.
bool SoftwareRenderer::BandUnchanged(const PixelRect& inside) const {
  auto nextIn = [&](const std::vector<Work>& items, size_t i) {
    while (i < items.size() && items[i].bounds.Intersect(inside).Empty()) ++i;
    return i;
  };
  size_t i = nextIn(work, 0), j = nextIn(previous, 0);
  for (; i < work.size() && j < previous.size(); i = nextIn(work, i + 1), j = nextIn(previous, j + 1))
    if (!SameDrawing(work[i], previous[j])) return false;
  return i == work.size() && j == previous.size();
}

void SoftwareRenderer::PaintBand(const PixelRect& band, const Canvas& canvas, const Plan& plan) {
  const PixelRect inside = band.Intersect(canvas.screen);
  if (plan.from > 0) {
    CopyRows(lead, frame, band);
  } else {
    PaintCanvas(band, inside, canvas.clear);
  }
  for (size_t i = plan.from;; ++i) {
    if (plan.snapshotAt > 0 && i == plan.snapshotAt) CopyRows(frame, lead, band);
    if (i == work.size()) break;
    const Work& w = work[i];
    if (w.bounds.Intersect(inside).Empty()) continue;
    const PixelRect limit = w.clipped ? inside.Intersect(w.clip) : inside;
    if (w.isLine) {
      LinePainter::Paint(frame, limit, w.points, w.width, w.color);
    } else {
      QuadPainter::Paint(frame, limit, w.quad);
    }
  }
}

void SoftwareRenderer::PaintCanvas(const PixelRect& band, const PixelRect& inside, Color clear) {
  const uint32_t black = 0xFF000000u;
  const uint32_t background = PixelOps::Pack(PixelOps::PremultipliedLanes({clear.r, clear.g, clear.b, 1}));
  if (inside.Empty()) {
    FillRows(frame, band.y0, band.y1, band.x0, band.x1, black);
    return;
  }
  FillRows(frame, band.y0, inside.y0, band.x0, band.x1, black);
  FillRows(frame, inside.y1, band.y1, band.x0, band.x1, black);
  FillRows(frame, inside.y0, inside.y1, band.x0, inside.x0, black);
  FillRows(frame, inside.y0, inside.y1, inside.x1, band.x1, black);
  FillRows(frame, inside.y0, inside.y1, inside.x0, inside.x1, background);
}

}  // namespace Engine
