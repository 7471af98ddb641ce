#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Engine {

// An RGBA8 pixel buffer, premultiplied alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width * 4; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * 4; }

  // `picture` inside a clear margin of `border` pixels; all clear when it is not width x height.
  static Image Bordered(const Image& picture, int width, int height, int border) {
    Image out(width + 2 * border, height + 2 * border);
    if (picture.width != width || picture.height != height) return out;
    for (int y = 0; y < height; ++y)
      std::memcpy(out.Row(y + border) + border * 4, picture.Row(y), static_cast<size_t>(width) * 4);
    return out;
  }
};

}  // namespace Engine
