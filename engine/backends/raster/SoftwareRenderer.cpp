#include "engine/backends/raster/SoftwareRenderer.h"

#include <cmath>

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

}  // namespace

SoftwareRenderer::SoftwareRenderer(TextureCache& textures_, FontRenderer& fonts_, int width, int height,
                                   int threads)
    : textures(textures_),
      fonts(fonts_),
      frame(std::max(width, 1), std::max(height, 1)),
      workers(std::make_unique<BandWorkers>(threads > 0 ? threads : BandWorkers::DefaultThreads())) {}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::Resize(int width, int height) {
  frame = Image(std::max(width, 1), std::max(height, 1));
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
  Prepare(list, view, toOutput);

  PixelRect screen{view.Left(), view.Top(), view.Right(), view.Bottom()};
  int bands = (frame.height + bandRows - 1) / bandRows;
  workers->Run(bands, [&](int band) {
    PaintBand({0, band * bandRows, frame.width, std::min(frame.height, (band + 1) * bandRows)}, screen,
              list.clearColor);
  });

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
                         : TextureView::OfBordered(raster->image, region, &raster->ink);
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
  return TextureView::OfBordered(state.raster.image(), region, &raster.ink);
}

void SoftwareRenderer::PrepareText(const DrawText& text, float scale, const Affine& toOutput) {
  const FontRenderer::Block* block = fonts.LayoutFor(text, scale);
  if (!block) return;
  Work w;
  w.quad.texture = TextureView::OfBordered(block->image, {0, 0, 1, 1}, &block->ink);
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

void SoftwareRenderer::PaintBand(const PixelRect& band, const PixelRect& screen, Color clear) {
  const uint32_t black = 0xFF000000u;
  const uint32_t background = PixelOps::Pack(PixelOps::PremultipliedLanes({clear.r, clear.g, clear.b, 1}));
  PixelRect inside = band.Intersect(screen);
  if (inside.Empty()) {
    FillRows(frame, band.y0, band.y1, band.x0, band.x1, black);
    return;
  }
  FillRows(frame, band.y0, inside.y0, band.x0, band.x1, black);
  FillRows(frame, inside.y1, band.y1, band.x0, band.x1, black);
  FillRows(frame, inside.y0, inside.y1, band.x0, inside.x0, black);
  FillRows(frame, inside.y0, inside.y1, inside.x1, band.x1, black);
  FillRows(frame, inside.y0, inside.y1, inside.x0, inside.x1, background);
  for (const Work& w : work) {
    if (w.bounds.Intersect(inside).Empty()) continue;
    const PixelRect limit = w.clipped ? inside.Intersect(w.clip) : inside;
    if (w.isLine) {
      LinePainter::Paint(frame, limit, w.points, w.width, w.color);
    } else {
      QuadPainter::Paint(frame, limit, w.quad);
    }
  }
}

}  // namespace Engine
