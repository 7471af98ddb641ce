#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace Engine {

// Turns SVG text into pixels. The picture is stretched to fill exactly width x height.
class SvgRasterizer {
 public:
  struct Request {
    const std::string* svg = nullptr;
    int width = 0, height = 0;
  };

  virtual ~SvgRasterizer() = default;
  // Premultiplied RGBA. An unreadable document is logged and gives a transparent image.
  virtual Image Rasterize(const std::string& svg, int width, int height) = 0;
  // Every request, each picture exactly what Rasterize gives, handed to `done` with its index.
  // A rasterizer may work on several at once: `done` may then run on several threads together
  // (never twice for one index), and every call has returned when this does. This one works
  // through them in order on the caller.
  virtual void RasterizeAll(const std::vector<Request>& requests,
                            const std::function<void(size_t index, Image picture)>& done) {
    for (size_t i = 0; i < requests.size(); ++i)
      done(i, Rasterize(*requests[i].svg, requests[i].width, requests[i].height));
  }
};

}  // namespace Engine
