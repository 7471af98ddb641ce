#pragma once

#include <vector>

#include "engine/backends/raster/RasterTypes.h"

namespace Engine {

// Thick polylines with round joins and caps. The segments' coverage is gathered first (the
// largest per pixel) and blended once, so joins of a translucent line are not darker.
class LinePainter {
 public:
  // Points and width in output pixels.
  static void Paint(Image& target, const PixelRect& clip, const std::vector<Vector2>& points, float width,
                    Color color);
  static PixelRect Bounds(const std::vector<Vector2>& points, float width);
};

}  // namespace Engine
