#include "engine/render/CachedSvgRasterizer.h"

#include "engine/platform/ContentCache.h"

namespace Engine {

namespace {
// What the entry of a request holds: the picture with its border, as drawn.
int StoredWidth(const SvgRasterizer::Request& request) { return request.width + 2 * request.border; }
int StoredHeight(const SvgRasterizer::Request& request) { return request.height + 2 * request.border; }

ContentCache::Key KeyOf(const SvgRasterizer::Request& request) {
  return ContentCache::KeyBuilder()
      .Add("raster")
      .Add(CachedSvgRasterizer::cacheVersion)
      .Add(int64_t{request.width})
      .Add(int64_t{request.height})
      .Add(int64_t{request.border})
      .Add(*request.svg)
      .Done();
}
}  // namespace

std::optional<Image> CachedSvgRasterizer::Read(const Request& request) {
  auto bytes = ContentCache::Read(KeyOf(request));
  if (!bytes || request.width <= 0 || request.height <= 0 || request.border < 0 ||
      bytes->size() != static_cast<size_t>(StoredWidth(request)) * StoredHeight(request) * 4)
    return std::nullopt;
  Image picture;
  picture.width = StoredWidth(request);
  picture.height = StoredHeight(request);
  picture.pixels = std::move(*bytes);
  return picture;
}

void CachedSvgRasterizer::Write(const Request& request, const Image& picture) {
  // Only what the inner rasterizer made at the asked size; anything else is not worth keeping.
  if (picture.width == StoredWidth(request) && picture.height == StoredHeight(request) &&
      !picture.pixels.empty())
    ContentCache::Write(KeyOf(request), picture.pixels);
}

Image CachedSvgRasterizer::Rasterize(const std::string& svg, int width, int height) {
  return RasterizeBordered({&svg, width, height, 0});
}

Image CachedSvgRasterizer::RasterizeBordered(const Request& request) {
  if (auto cached = Read(request)) return std::move(*cached);
  Image picture = inner.RasterizeBordered(request);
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
