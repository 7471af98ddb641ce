#pragma once

#include <string>

#include "engine/render/Image.h"

namespace Engine {

// Turns SVG text into pixels. The picture is stretched to fill exactly width x height.
class SvgRasterizer {
 public:
  virtual ~SvgRasterizer() = default;
  // Premultiplied RGBA. An unreadable document is logged and gives a transparent image.
  virtual Image Rasterize(const std::string& svg, int width, int height) = 0;
};

}  // namespace Engine
