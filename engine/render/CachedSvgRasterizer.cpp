#include "engine/render/CachedSvgRasterizer.h"

#include "engine/platform/ContentCache.h"

namespace Engine {

namespace {
ContentCache::Key KeyOf(const SvgRasterizer::Request& request) {
  return ContentCache::KeyBuilder()
      .Add("raster")
      .Add(CachedSvgRasterizer::cacheVersion)
      .Add(int64_t{request.width})
      .Add(int64_t{request.height})
      .Add(*request.svg)
      .Done();
}
}  // namespace

std::optional<Image> CachedSvgRasterizer::Read(const Request& request) {
  auto bytes = ContentCache::Read(KeyOf(request));
  if (!bytes || request.width <= 0 || request.height <= 0 ||
      bytes->size() != static_cast<size_t>(request.width) * request.height * 4)
    return std::nullopt;
  Image picture;
  picture.width = request.width;
  picture.height = request.height;
  picture.pixels = std::move(*bytes);
  return picture;
}

void CachedSvgRasterizer::Write(const Request& request, const Image& picture) {
  // Only what the inner rasterizer made at the asked size; anything else is not worth keeping.
  if (picture.width == request.width && picture.height == request.height && !picture.pixels.empty())
    ContentCache::Write(KeyOf(request), picture.pixels);
}

Image CachedSvgRasterizer::Rasterize(const std::string& svg, int width, int height) {
  const Request request{&svg, width, height};
  if (auto cached = Read(request)) return std::move(*cached);
  Image picture = inner.Rasterize(svg, width, height);
  Write(request, picture);
  return picture;
}

void CachedSvgRasterizer::RasterizeAll(const std::vector<Request>& requests,
                                       const std::function<void(size_t index, Image picture)>& done) {
  std::vector<Request> missing;
  std::vector<size_t> missingIndex;
  for (size_t i = 0; i < requests.size(); ++i) {
    if (auto cached = Read(requests[i])) {
      done(i, std::move(*cached));
    } else {
      missing.push_back(requests[i]);
      missingIndex.push_back(i);
    }
  }
  if (missing.empty()) return;
  inner.RasterizeAll(missing, [&](size_t k, Image picture) {
    Write(missing[k], picture);
    done(missingIndex[k], std::move(picture));
  });
}

}  // namespace Engine
