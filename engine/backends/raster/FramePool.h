#pragma once

#include <cstddef>

#include "engine/render/Image.h"

namespace Engine {

// Frame-sized pixel buffers a renderer let go of, for the next one to paint into: a new renderer
// (a screenshot's, a photo's) then writes pages already mapped instead of faulting in fresh
// zero-filled ones, which cost more than painting them. Safe on any thread.
class FramePool {
 public:
  // A width x height image whose pixels are whatever they were: for one whose every pixel is
  // painted before it is read.
  static Image Take(int width, int height);
  // Keeps `image`'s buffer when it is big and the pool has room.
  static void Give(Image&& image);

  static constexpr size_t keptBuffers = 2;
  static constexpr size_t smallestKept = size_t{1} << 20;  // bytes; smaller ones are cheap to make
};

}  // namespace Engine
