#pragma once

#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace Engine {

// A downloaded picture (PNG or JPEG bytes) as a sprite, through the same SVG path as PngSprite.
class PictureSprite {
 public:
  struct Header {
    const char* mimeType;
    int width;
    int height;
  };

  // The picture's type and pixel size from its first bytes; nothing when it is neither a PNG nor a
  // JPEG with a readable size.
  static std::optional<Header> Read(const std::string& bytes);
  // `name` prefixes the sprite's name. Null and a message in `error` for bytes that are no picture, or one
  // larger than a screen.
  static SpritePtr FromBytes(const std::string& bytes, const std::string& name, std::string* error = nullptr);
};

}  // namespace Engine
