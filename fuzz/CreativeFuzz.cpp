// A promotion creative as downloaded (or read back from its cache): its header gives a type and
// a size, or the picture is refused with a reason; what is taken draws when its tile does.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/render/PictureSprite.h"
#include "engine/render/PngSprite.h"
#include "fuzz/FuzzSupport.h"

namespace {

// About the size of a promotion tile's picture.
constexpr int kTileWidth = 96, kTileHeight = 96;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto header = Engine::PictureSprite::Read(bytes);
  if (header) {
    const bool png = std::strcmp(header->mimeType, "image/png") == 0;
    Fuzz::Check(png || std::strcmp(header->mimeType, "image/jpeg") == 0, "a creative is a PNG or a JPEG");
    Fuzz::Check(bytes.starts_with(png ? "\x89PNG" : "\xff\xd8"), "the type is the one its first bytes say");
    Fuzz::Check(header->width >= 0 && header->height >= 0, "sizes are not negative");
  }
  std::string error;
  const Engine::SpritePtr sprite = Engine::PictureSprite::FromBytes(bytes, "promo:fuzz", &error);
  if (!sprite) {
    Fuzz::Check(!error.empty(), "a refused creative says why");
    return 0;
  }
  Fuzz::Check(header.has_value(), "only a picture with a header is taken");
  Fuzz::Check(sprite->size.x == header->width && sprite->size.y == header->height,
              "the sprite has the header's size");
  Fuzz::Check(header->width >= 1 && header->height >= 1 &&
                  Engine::PngSprite::FitsScreen(static_cast<uint32_t>(header->width),
                                                static_cast<uint32_t>(header->height)),
              "no creative is empty or larger than a screen");
  static Engine::CairoSvgRasterizer rasterizer(1);
  const Engine::Image tile = rasterizer.Rasterize(sprite->svg, kTileWidth, kTileHeight);
  Fuzz::Check(tile.Empty() || (tile.width == kTileWidth && tile.height == kTileHeight),
              "a tile is drawn at the size asked for, or not at all");
  return 0;
}
