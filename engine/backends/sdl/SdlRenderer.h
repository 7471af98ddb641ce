#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/MaskedRaster.h"
#include "engine/backends/raster/RasterTypes.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameHold.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlWindow;

// Draws frames into the window with SDL's renderer. Rasters come from the shared texture cache
// and are uploaded once per cache entry; quads are textured triangles (any affine map, fills
// cut the geometry), masked sprites are streaming textures updated only where the mask moved
// on, lines are triangle strips with round joins, and text blocks are textures tinted by vertex
// colour, so a colour tween does not make new ones. Where SDL has only its software renderer (no
// GPU, or the dummy video driver), the frame is painted by the game's own SoftwareRenderer, which
// is far faster at it, and shown as one texture.
class SdlRenderer : public Renderer {
 public:
  // Null, with one logged error, when the window has no renderer.
  static std::unique_ptr<SdlRenderer> Create(SdlWindow& window, TextureCache& textures, FontRenderer& fonts,
                                             bool vsync = true);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Render(const DrawList& list) override;
  // What the window shows after the last frame, as RGBA (empty when it cannot be read).
  Image ReadFrame() const;
  // Has the pictures of `hidden` (FrameComposer::ComposeHidden) made ahead, at this window's size.
  void Prepare(const DrawList& hidden);

  // A frame that would make more new pictures than this on the spot (a level's first frame) is not
  // drawn: the window shows its last frame while the cache's helper makes them (FrameHold).
  static constexpr size_t heldPixels = size_t{1} << 18;

  struct Stats {
    uint64_t heldFrames = 0;  // not drawn, waiting for their pictures
    uint64_t rasterUploads = 0;
    uint64_t textUploads = 0;
    uint64_t maskUploads = 0;  // partial updates included
  };
  const Stats& stats() const { return counters; }

 private:
  struct KeptTexture {
    SDL_Texture* texture = nullptr;
    uint64_t lastFrame = 0;
  };
  struct MaskTexture {
    MaskedRaster raster;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
  };

  SdlRenderer(SDL_Renderer* renderer, TextureCache& textures, FontRenderer& fonts, bool inSoftware);
  void RenderInSoftware(const DrawList& list, int width, int height);
  // Whether this frame is not drawn, the last one staying on show while its pictures are made.
  bool Held(const DrawList& list, int width, int height);
  void DetectBlending();
  void DrawQuadItem(const DrawQuad& quad, float scale, const Affine& toOutput);
  void DrawTextItem(const DrawText& text, float scale, const Affine& toOutput);
  void DrawLineItem(const DrawLine& line, float scale, const Affine& toOutput);
  // The unit square, or what the fill leaves of it, as a fan of triangles.
  void DrawTextured(SDL_Texture* texture, const TextureView& view, const Affine& toOutput, Color tint,
                    int fillKind, float fillAmount);
  // `name` is the sprite's, for the frame profile.
  SDL_Texture* RasterTexture(const TextureCache::Entry& raster, std::string_view name);
  SDL_Texture* MaskedTexture(const TextureCache::Entry& raster, const CoverageMask& mask, const Rect& region,
                             TextureView& view, std::string_view name);
  SDL_Texture* Upload(const Image& image, bool streaming);
  void UpdateRegion(SDL_Texture* texture, const Image& image, const PixelRect& changed);
  SDL_Vertex Vertex(Vector2 position, Color color, Vector2 texel = {}) const;
  void Flush(SDL_Texture* texture);
  void DropUnused();

  SDL_Renderer* renderer;
  TextureCache& textures;
  FontRenderer& fonts;
  bool premultiplied = true;  // else rasters are uploaded straight and blended by SDL's usual mode
  int blendMode = 0;          // SDL_BlendMode
  uint64_t frame = 0;
  bool presented = false;  // a frame was shown, so one may be held
  FrameHold hold;
  Stats counters;
  std::unordered_map<uint64_t, SDL_Texture*> rasters;  // by cache entry id
  std::unordered_map<uint64_t, KeptTexture> texts;     // by text block id
  std::unordered_map<const CoverageMask*, MaskTexture> masks;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::unique_ptr<SoftwareRenderer> software;  // when SDL draws on the processor anyway
  SDL_Texture* softwareFrame = nullptr;
};

}  // namespace Engine
