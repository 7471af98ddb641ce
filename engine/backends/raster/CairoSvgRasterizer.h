#pragma once

#include "engine/render/SvgRasterizer.h"

namespace Engine {

// SVG through librsvg into a cairo image surface.
class CairoSvgRasterizer : public SvgRasterizer {
 public:
  Image Rasterize(const std::string& svg, int width, int height) override;
};

}  // namespace Engine
