#pragma once

#include <optional>

#include "engine/render/SvgRasterizer.h"

namespace Engine {

// Any rasterizer, with its pictures kept in the content cache: a picture the same SVG text gave
// at the same size in an earlier run is read instead of drawn again.
class CachedSvgRasterizer : public SvgRasterizer {
 public:
  // Change whenever the rasterizer draws other pixels for the same SVG text and size, or the
  // entries hold the pixels differently (2: each entry is the bordered image as it is drawn).
  static constexpr int64_t cacheVersion = 2;

  explicit CachedSvgRasterizer(SvgRasterizer& inner) : inner(inner) {}

  Image Rasterize(const std::string& svg, int width, int height) override;
  Image RasterizeBordered(const Request& request) override;
  // Reads what the cache has and hands the rest to the inner rasterizer in one batch.
  void RasterizeAll(const std::vector<Request>& requests,
                    const std::function<void(size_t index, Image picture)>& done) override;

 private:
  static std::optional<Image> Read(const Request& request);
  static void Write(const Request& request, const Image& picture);

  SvgRasterizer& inner;
};

}  // namespace Engine
