// A photo of the feed as it lies in the data folder (photos/<n>.png): refused with a reason, or a
// sprite no larger than a screen whose picture decodes when the feed draws its thumbnail.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/render/PngSprite.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFile.h"

namespace {

// The feed's thumbnails are about this size.
constexpr int kThumbWidth = 54, kThumbHeight = 96;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Fuzz::ScratchFile file("photos/0.png", {reinterpret_cast<const char*>(data), size});
  std::string error;
  const Engine::SpritePtr sprite = Engine::PngSprite::Load(file.Path(), 100, &error);
  if (!sprite) {
    Fuzz::Check(!error.empty(), "a refused photo says why");
    return 0;
  }
  const float width = sprite->size.x, height = sprite->size.y;
  Fuzz::Check(width >= 1 && height >= 1 && std::floor(width) == width && std::floor(height) == height,
              "a photo has a whole number of pixels");
  Fuzz::Check(Engine::PngSprite::FitsScreen(static_cast<uint32_t>(width), static_cast<uint32_t>(height)),
              "no photo is larger than a screen");
  static Engine::CairoSvgRasterizer rasterizer(1);
  const Engine::Image thumb = rasterizer.Rasterize(sprite->svg, kThumbWidth, kThumbHeight);
  Fuzz::Check(thumb.Empty() || (thumb.width == kThumbWidth && thumb.height == kThumbHeight),
              "a thumbnail is drawn at the size asked for, or not at all");
  return 0;
}
