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
    int border = 0;  // clear pixels around the picture in the image handed back
  };

  virtual ~SvgRasterizer() = default;
  // Premultiplied RGBA. An unreadable document is logged and gives a transparent image.
  virtual Image Rasterize(const std::string& svg, int width, int height) = 0;
  // The picture of `request` inside a clear margin: (width + 2 border) x (height + 2 border),
  // transparent when the picture could not be made at its size. This one pads what Rasterize
  // gives; a rasterizer that draws in place saves the copy, which for a full-screen picture is
  // megabytes at the busiest moment of a start.
  virtual Image RasterizeBordered(const Request& request) {
    Image picture = Rasterize(*request.svg, request.width, request.height);
    if (request.border == 0 && picture.width == request.width && picture.height == request.height)
      return picture;
    return Image::Bordered(picture, request.width, request.height, request.border);
  }
  // Every request, each picture exactly what RasterizeBordered gives, handed to `done` with its
  // index. A rasterizer may work on several at once: `done` may then run on several threads
  // together (never twice for one index), and every call has returned when this does. This one
  // works through them in order on the caller.
  virtual void RasterizeAll(const std::vector<Request>& requests,
                            const std::function<void(size_t index, Image picture)>& done) {
    for (size_t i = 0; i < requests.size(); ++i) done(i, RasterizeBordered(requests[i]));
  }
};

}  // namespace Engine
