#include "engine/backends/raster/FramePool.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct Pool {
  std::mutex lock;
  std::vector<std::vector<uint8_t>> buffers;
};

// Never destroyed: renderers owned by objects that outlive static destruction (the photo
// camera held by the host) give their buffers back at exit.
Pool& Shared() {
  static auto* pool = new Pool;
  return *pool;
}

}  // namespace

Image FramePool::Take(int width, int height) {
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  std::vector<uint8_t> buffer;
  if (bytes >= smallestKept) {
    Pool& pool = Shared();
    std::lock_guard hold(pool.lock);
    // The smallest that holds it, so a small frame does not take a big one's buffer.
    auto best = pool.buffers.end();
    for (auto it = pool.buffers.begin(); it != pool.buffers.end(); ++it)
      if (it->size() >= bytes && (best == pool.buffers.end() || it->size() < best->size())) best = it;
    if (best != pool.buffers.end()) {
      buffer = std::move(*best);
      pool.buffers.erase(best);
    }
  }
  if (buffer.empty()) return Image(width, height);
  buffer.resize(bytes);  // never grows: no pixel is written
  Image image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(buffer);
  return image;
}

void FramePool::Give(Image&& image) {
  std::vector<uint8_t> buffer = std::move(image.pixels);
  image = Image();
  if (buffer.size() < smallestKept) return;
  Pool& pool = Shared();
  std::lock_guard hold(pool.lock);
  if (pool.buffers.size() < keptBuffers) pool.buffers.push_back(std::move(buffer));
}

}  // namespace Engine
