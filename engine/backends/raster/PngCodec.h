#pragma once

#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace Engine {

// PNG files to and from premultiplied RGBA images. Failures come back as a message, never as an
// exception.
class PngCodec {
 public:
  // Empty string on success, else what went wrong.
  static std::string Write(const Image& image, const std::filesystem::path& path);
  // An empty image and a message in `error` on failure.
  static Image Read(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace Engine
