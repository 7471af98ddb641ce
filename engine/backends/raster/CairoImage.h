#pragma once

#include "engine/render/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Engine {

// Owns a cairo ARGB32 image surface and converts it to and from the engine's RGBA image (both
// premultiplied; only the channel order differs).
class CairoImage {
 public:
  CairoImage(int width, int height);
  explicit CairoImage(const Image& image);
  // Takes ownership of a surface cairo made (e.g. read from a file).
  explicit CairoImage(cairo_surface_t* surface);
  ~CairoImage();
  CairoImage(const CairoImage&) = delete;
  CairoImage& operator=(const CairoImage&) = delete;

  bool Valid() const;
  cairo_surface_t* Surface() const { return surface; }
  Image ToImage() const;

 private:
  cairo_surface_t* surface = nullptr;
};

}  // namespace Engine
