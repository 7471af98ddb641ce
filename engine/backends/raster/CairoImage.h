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
  // A surface over the width x height box at (x, y) of `target`'s own pixels, so drawing needs no
  // surface of its own and no copy. `target` must outlive it and keep its size; the drawn pixels
  // are in cairo's order until Settle().
  CairoImage(Image& target, int x, int y, int width, int height);
  ~CairoImage();
  CairoImage(const CairoImage&) = delete;
  CairoImage& operator=(const CairoImage&) = delete;

  bool Valid() const;
  cairo_surface_t* Surface() const { return surface; }
  Image ToImage() const;
  // For a surface over an engine image: finishes the drawing and turns the box into the engine's
  // order, in place.
  void Settle();

 private:
  cairo_surface_t* surface = nullptr;
};

}  // namespace Engine
