#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/raster/Viewport.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr uint64_t textFramesKept = 120;

// What a fill leaves of the unit square, as a polygon every point of which sees the first one
// (so a fan from it covers it): whole, a strip, or a wedge from the centre clockwise from the top.
std::vector<Vector2> FillPolygon(int kind, float amount) {
  amount = Mathf::Clamp01(amount);
  if (kind != 0 && amount <= 0) return {};
  if (kind == 1) return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
  if (kind == 2) return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
  if (kind != 3 || amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vector2> wedge{{0.5f, 0.5f}, {0.5f, 0}};
  const std::pair<float, Vector2> corners[] = {
      {0.125f, {1, 0}}, {0.375f, {1, 1}}, {0.625f, {0, 1}}, {0.875f, {0, 0}}};
  for (const auto& [turn, corner] : corners) {
    if (turn < amount) wedge.push_back(corner);
  }
  float phi = amount * 2 * Pi;
  Vector2 direction{std::sin(phi), -std::cos(phi)};
  float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
  wedge.push_back(Vector2{0.5f, 0.5f} + direction * reach);
  return wedge;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); }

// Straight alpha for renderers without a premultiplied blend.
void Unpremultiply(uint8_t* p, size_t count) {
  for (size_t i = 0; i < count; ++i, p += 4) {
    int a = p[3];
    for (int c = 0; c < 3; ++c) p[c] = a ? static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a)) : 0;
  }
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SdlWindow& window, TextureCache& textures,
                                                 FontRenderer& fonts, bool vsync) {
  Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window.Handle(), -1, flags | SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window.Handle(), -1, flags);
  if (!renderer) {
    Log::Error(std::string("renderer: cannot create one for the window (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_RendererInfo info{};
  const bool inSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, textures, fonts, inSoftware));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer_, TextureCache& textures_, FontRenderer& fonts_,
                         bool inSoftware)
    : renderer(renderer_), textures(textures_), fonts(fonts_) {
  // One thread: a small window paints in a few milliseconds, and helpers would only add waits.
  if (inSoftware) software = std::make_unique<SoftwareRenderer>(textures, fonts, 1, 1, 1);
  DetectBlending();
  textures.SetEvictionListener([this](uint64_t id) {
    auto found = rasters.find(id);
    if (found == rasters.end()) return;
    SDL_DestroyTexture(found->second);
    rasters.erase(found);
  });
}

SdlRenderer::~SdlRenderer() {
  textures.SetEvictionListener(nullptr);
  for (auto& [id, texture] : rasters) SDL_DestroyTexture(texture);
  for (auto& [id, kept] : texts) SDL_DestroyTexture(kept.texture);
  for (auto& [mask, kept] : masks) SDL_DestroyTexture(kept.texture);
  if (softwareFrame) SDL_DestroyTexture(softwareFrame);
  SDL_DestroyRenderer(renderer);
}

void SdlRenderer::DetectBlending() {
  SDL_BlendMode over = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  premultiplied =
      probe && SDL_SetTextureBlendMode(probe, over) == 0 && SDL_SetRenderDrawBlendMode(renderer, over) == 0;
  if (probe) SDL_DestroyTexture(probe);
  blendMode = premultiplied ? over : SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(blendMode));
  if (!premultiplied) Log::Info("renderer: no premultiplied blending here; uploading straight alpha");
}

void SdlRenderer::Render(const DrawList& list) {
  FrameProfile::Scope scope("draw");
  ++frame;
  int width = 0, height = 0;
  const bool sized = SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0;
  if (sized && Held(list, width, height)) return;
  if (software && sized) return RenderInSoftware(list, width, height);
  textures.BeginFrame();
  if (!sized) return;
  Viewport view = Viewport::Fit(width, height);
  textures.Prefetch(list, view.scale);
  Affine toOutput{view.scale,
                  0,
                  0,
                  view.scale,
                  view.offsetX + list.shake.x * view.scale,
                  view.offsetY + list.shake.y * view.scale};

  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect screen{view.Left(), view.Top(), view.Right() - view.Left(), view.Bottom() - view.Top()};
  const Color& clear = list.clearColor;
  SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderFillRect(renderer, &screen);
  SDL_RenderSetClipRect(renderer, &screen);
  bool clipped = false;
  for (const DrawItem& item : list.items) {
    if (item.clipped || clipped) {
      SDL_Rect clip = screen;
      if (item.clipped) {
        const PixelRect r = PixelRectOf(item.clip, toOutput);
        SDL_Rect cut{r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0)};
        if (!SDL_IntersectRect(&screen, &cut, &clip)) continue;
      }
      SDL_RenderSetClipRect(renderer, &clip);
      clipped = item.clipped;
    }
    switch (item.kind) {
      case DrawItem::Kind::Quad:
        DrawQuadItem(item.quad, view.scale, toOutput);
        break;
      case DrawItem::Kind::Line:
        DrawLineItem(item.line, view.scale, toOutput);
        break;
      case DrawItem::Kind::Text:
        DrawTextItem(item.text, view.scale, toOutput);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  {
    FrameProfile::Scope present("present");
    SDL_RenderPresent(renderer);
    presented = true;
  }
  fonts.EndFrame();
  textures.EndFrame();
  DropUnused();
}

void SdlRenderer::RenderInSoftware(const DrawList& list, int width, int height) {
  const Image& painted = software->Frame();
  if (painted.width != width || painted.height != height) software->Resize(width, height);
  software->Render(list);  // begins and ends the cache's frame, and ends the fonts'
  const Image& image = software->Frame();
  if (softwareFrame) {
    int w = 0, h = 0;
    SDL_QueryTexture(softwareFrame, nullptr, nullptr, &w, &h);
    if (w != image.width || h != image.height) {
      SDL_DestroyTexture(softwareFrame);
      softwareFrame = nullptr;
    }
  }
  if (!softwareFrame) {
    softwareFrame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      image.width, image.height);
    if (!softwareFrame) {
      Log::Error(std::string("renderer: cannot make the frame's texture (") + SDL_GetError() +
                 "); not drawn");
      return;
    }
    SDL_SetTextureBlendMode(softwareFrame, SDL_BLENDMODE_NONE);  // the frame is opaque
  }
  {
    FrameProfile::Scope upload("upload", "frame");
    SDL_UpdateTexture(softwareFrame, nullptr, image.pixels.data(), image.width * 4);
    SDL_RenderCopy(renderer, softwareFrame, nullptr, nullptr);
  }
  FrameProfile::Scope present("present");
  SDL_RenderPresent(renderer);
  presented = true;
}

bool SdlRenderer::Held(const DrawList& list, int width, int height) {
  // Nothing to show again before a first frame.
  if (!presented) return false;
  const bool waiting = textures.MakeOffFrame(list, Viewport::Fit(width, height).scale, heldPixels);
  if (!hold.Hold(!waiting)) return false;
  ++counters.heldFrames;
  return true;
}

Image SdlRenderer::ReadFrame() const {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return {};
  Image image(width, height);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) != 0)
    return {};
  return image;
}

void SdlRenderer::Prepare(const DrawList& hidden) {
  FrameProfile::Scope scope("prepare");
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
  textures.Prepare(hidden, Viewport::Fit(width, height).scale);
}

void SdlRenderer::DrawQuadItem(const Engine::DrawQuad& quad, float scale, const Affine& toOutput) {
  Affine map = Affine{quad.a, quad.b, quad.c, quad.d, quad.tx, quad.ty}.Then(toOutput);
  if (!quad.sprite) {
    DrawTextured(nullptr, {}, map, quad.tint, quad.fillKind, quad.fillAmount);
    return;
  }
  auto [width, height] = TextureCache::PictureSize(quad, scale);
  const TextureCache::Entry* raster = textures.Get(*quad.sprite, width, height);
  if (!raster) return;
  const Rect& region = quad.sprite->region;
  TextureView view = TextureView::OfBordered(raster->image, region);
  SDL_Texture* texture =
      quad.mask && MaskedRaster::Usable(*quad.mask)
          ? MaskedTexture(*raster, *quad.mask, region, view, TextureCache::ArtName(quad.sprite->name))
          : RasterTexture(*raster, TextureCache::ArtName(quad.sprite->name));
  if (texture) DrawTextured(texture, view, map, quad.tint, quad.fillKind, quad.fillAmount);
}

void SdlRenderer::DrawTextItem(const Engine::DrawText& text, float scale, const Affine& toOutput) {
  FrameProfile::Scope scope("text");
  const FontRenderer::Block* block = fonts.LayoutFor(text, scale);
  if (!block) return;
  KeptTexture& kept = texts[block->id];
  if (!kept.texture) {
    kept.texture = Upload(block->image, false);
    ++counters.textUploads;
  }
  kept.lastFrame = frame;
  if (!kept.texture) return;
  DrawTextured(kept.texture, TextureView::OfBordered(block->image),
               FontRenderer::Placement(text, *block, scale, toOutput), text.color, 0, 1);
}

void SdlRenderer::DrawLineItem(const Engine::DrawLine& line, float scale, const Affine& toOutput) {
  if (line.points.empty() || line.width <= 0) return;
  float half = line.width * scale / 2;
  vertices.clear();
  indices.clear();
  auto addTriangle = [&](Vector2 a, Vector2 b, Vector2 c) {
    for (Vector2 p : {a, b, c}) {
      indices.push_back(static_cast<int>(vertices.size()));
      vertices.push_back(Vertex(p, line.color));
    }
  };
  std::vector<Vector2> points;
  for (const Vector2& p : line.points) points.push_back(toOutput.Apply(p));
  for (size_t i = 1; i < points.size(); ++i) {
    Vector2 a = points[i - 1], b = points[i], along = b - a;
    float length = along.Length();
    if (length < 1e-4f) continue;
    Vector2 normal = Vector2{-along.y, along.x} * (half / length);
    addTriangle(a + normal, b + normal, b - normal);
    addTriangle(a + normal, b - normal, a - normal);
  }
  // Round joins and caps: a disc at every point.
  int sides = std::clamp(static_cast<int>(half * 1.5f), 8, 32);
  for (const Vector2& p : points) {
    for (int s = 0; s < sides; ++s) {
      float t0 = 2 * Pi * s / sides, t1 = 2 * Pi * (s + 1) / sides;
      addTriangle(p, p + Vector2{std::cos(t0), std::sin(t0)} * half,
                  p + Vector2{std::cos(t1), std::sin(t1)} * half);
    }
  }
  Flush(nullptr);
}

void SdlRenderer::DrawTextured(SDL_Texture* texture, const TextureView& view, const Affine& toOutput,
                               Color tint, int fillKind, float fillAmount) {
  std::vector<Vector2> polygon = FillPolygon(fillKind, fillAmount);
  if (polygon.size() < 3) return;
  vertices.clear();
  indices.clear();
  const float width = view.width + 2.0f, height = view.height + 2.0f;
  for (const Vector2& uv : polygon) {
    Vector2 texel;
    if (texture) {
      texel = {(1 + (view.region.x + uv.x * view.region.width) * view.width) / width,
               (1 + (view.region.y + uv.y * view.region.height) * view.height) / height};
    }
    vertices.push_back(Vertex(toOutput.Apply(uv), tint, texel));
  }
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  Flush(texture);
}

SDL_Vertex SdlRenderer::Vertex(Vector2 position, Color color, Vector2 texel) const {
  float alpha = Mathf::Clamp01(color.a), k = premultiplied ? alpha : 1.0f;
  return {{position.x, position.y},
          {ToByte(color.r * k), ToByte(color.g * k), ToByte(color.b * k), ToByte(alpha)},
          {texel.x, texel.y}};
}

void SdlRenderer::Flush(SDL_Texture* texture) {
  if (indices.empty()) return;
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

SDL_Texture* SdlRenderer::RasterTexture(const TextureCache::Entry& raster, std::string_view name) {
  auto found = rasters.find(raster.id);
  if (found != rasters.end()) return found->second;
  FrameProfile::Scope scope("upload", name);
  SDL_Texture* texture = Upload(raster.image, false);
  ++counters.rasterUploads;
  rasters.emplace(raster.id, texture);
  return texture;
}

SDL_Texture* SdlRenderer::MaskedTexture(const TextureCache::Entry& raster, const CoverageMask& mask,
                                        const Rect& region, TextureView& view, std::string_view name) {
  FrameProfile::Scope scope("mask", name);
  MaskTexture& kept = masks[&mask];
  kept.lastFrame = frame;
  PixelRect changed = kept.raster.Update(raster, mask, region);
  const Image& image = kept.raster.image();
  if (!kept.texture || kept.width != image.width || kept.height != image.height) {
    if (kept.texture) SDL_DestroyTexture(kept.texture);
    kept.texture = Upload(image, true);
    kept.width = image.width;
    kept.height = image.height;
    ++counters.maskUploads;
  } else if (!changed.Empty()) {
    UpdateRegion(kept.texture, image, changed);
    ++counters.maskUploads;
  }
  view = TextureView::OfBordered(image, region);
  return kept.texture;
}

SDL_Texture* SdlRenderer::Upload(const Image& image, bool streaming) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) {
    Log::Error("renderer: cannot make a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " texture (" + SDL_GetError() + "); not drawn");
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode));
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  UpdateRegion(texture, image, {0, 0, image.width, image.height});
  return texture;
}

void SdlRenderer::UpdateRegion(SDL_Texture* texture, const Image& image, const PixelRect& changed) {
  SDL_Rect rect{changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0};
  if (premultiplied) {
    SDL_UpdateTexture(texture, &rect, image.Row(rect.y) + rect.x * 4, image.width * 4);
    return;
  }
  std::vector<uint8_t> straight(static_cast<size_t>(rect.w) * rect.h * 4);
  for (int y = 0; y < rect.h; ++y)
    std::copy_n(image.Row(rect.y + y) + rect.x * 4, rect.w * 4,
                straight.data() + static_cast<size_t>(y) * rect.w * 4);
  Unpremultiply(straight.data(), static_cast<size_t>(rect.w) * rect.h);
  SDL_UpdateTexture(texture, &rect, straight.data(), rect.w * 4);
}

void SdlRenderer::DropUnused() {
  for (auto it = texts.begin(); it != texts.end();) {
    bool stale = it->second.lastFrame + textFramesKept < frame;
    if (stale) SDL_DestroyTexture(it->second.texture);
    it = stale ? texts.erase(it) : std::next(it);
  }
  for (auto it = masks.begin(); it != masks.end();) {
    bool stale = it->second.lastFrame != frame;
    if (stale) SDL_DestroyTexture(it->second.texture);
    it = stale ? masks.erase(it) : std::next(it);
  }
}

}  // namespace Engine
