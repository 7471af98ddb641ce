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
class SoftwareRenderer : public Renderer {
 public:
  // `threads` 0: BandWorkers::DefaultThreads().
  SoftwareRenderer(TextureCache& textures, FontRenderer& fonts, int width = Screen::width,
                   int height = Screen::height, int threads = 0);
  ~SoftwareRenderer() override;

  void Render(const DrawList& list) override;
  void Resize(int width, int height);
  const Image& Frame() const { return frame; }
  // Empty string on success, else what went wrong.
  std::string SaveFrame(const std::filesystem::path& path) const;

 private:
  struct Work {
    PixelRect bounds;
    bool clipped = false;
    PixelRect clip;  // when clipped: the only pixels it may touch
    bool isLine = false;
    QuadJob quad;
    std::vector<Vector2> points;
    float width = 0;
    Color color;
  };
  struct MaskState {
    MaskedRaster raster;
    uint64_t lastFrame = 0;
  };

  void Prepare(const DrawList& list, const Viewport& view, const Affine& toOutput);
  void PrepareQuad(const DrawQuad& quad, float scale, const Affine& toOutput);
  void PrepareText(const DrawText& text, float scale, const Affine& toOutput);
  void PrepareLine(const DrawLine& line, float scale, const Affine& toOutput);
  TextureView MaskedTexture(const TextureCache::Entry& raster, const CoverageMask& mask, const Rect& region);
  void PaintBand(const PixelRect& band, const PixelRect& screen, Color clear);

  TextureCache& textures;
  FontRenderer& fonts;
  Image frame;
  std::vector<Work> work;
  std::unordered_map<const CoverageMask*, MaskState> masks;
  uint64_t frameNumber = 0;
  std::unique_ptr<BandWorkers> workers;
};

}  // namespace Engine
