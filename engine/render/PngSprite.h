#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace Engine {

// A PNG file as a sprite: the picture is wrapped in SVG text (an embedded image), so it goes
// through the same texture cache as the art. The sprite's name carries the file's size and
// time of writing, so a rewritten file is never drawn from an old raster.
class PngSprite {
 public:
  static constexpr uintmax_t maxFileBytes = uintmax_t{32} << 20;

  // Null and a message in `error` when the file is missing, too large or not a PNG, or when its
  // picture is larger than the reference screen either way round.
  static SpritePtr Load(const std::filesystem::path& file, float pixelsPerUnit = 100,
                        std::string* error = nullptr);
  // At most 1080 x 1920 pixels, upright or on its side: no screen needs more of a picture.
  static bool FitsScreen(uint32_t width, uint32_t height);
  // The SVG text around picture bytes (PNG, or another type librsvg reads) of the given pixel size.
  static std::string Wrap(const std::string& pngBytes, int width, int height,
                          std::string_view mimeType = "image/png");
};

}  // namespace Engine
