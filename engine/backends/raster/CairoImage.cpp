#include "engine/backends/raster/CairoImage.h"

#include <cairo.h>

#include <cstring>

namespace Engine {

namespace {

// cairo keeps 0xAARRGGBB in native words, the engine keeps bytes R, G, B, A: swap red and blue.
uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

void ConvertRow(const uint8_t* from, uint8_t* to, int width) {
  for (int x = 0; x < width; ++x) {
    uint32_t p;
    std::memcpy(&p, from + x * 4, 4);
    p = SwapRedBlue(p);
    std::memcpy(to + x * 4, &p, 4);
  }
}

}  // namespace

CairoImage::CairoImage(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

CairoImage::CairoImage(const Image& image) : CairoImage(image.width, image.height) {
  if (!Valid() || image.Empty()) return;
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) ConvertRow(image.Row(y), data + y * stride, image.width);
  cairo_surface_mark_dirty(surface);
}

CairoImage::CairoImage(cairo_surface_t* surface_) : surface(surface_) {}

CairoImage::CairoImage(Image& target, int x, int y, int width, int height)
    : surface(cairo_image_surface_create_for_data(target.Row(y) + static_cast<size_t>(x) * 4,
                                                  CAIRO_FORMAT_ARGB32, width, height, target.width * 4)) {}

void CairoImage::Settle() {
  if (!Valid()) return;
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
    ConvertRow(data + static_cast<size_t>(y) * stride, data + static_cast<size_t>(y) * stride,
               cairo_image_surface_get_width(surface));
}

CairoImage::~CairoImage() {
  if (surface) cairo_surface_destroy(surface);
}

bool CairoImage::Valid() const { return surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }

Image CairoImage::ToImage() const {
  if (!Valid()) return {};
  cairo_surface_t* argb = surface;
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    // Other formats (RGB24, A8 from a grey PNG) are redrawn into ARGB32 first.
    argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                      cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_flush(argb);
  Image out(cairo_image_surface_get_width(argb), cairo_image_surface_get_height(argb));
  const uint8_t* data = cairo_image_surface_get_data(argb);
  int stride = cairo_image_surface_get_stride(argb);
  for (int y = 0; y < out.height; ++y) ConvertRow(data + y * stride, out.Row(y), out.width);
  if (argb != surface) cairo_surface_destroy(argb);
  return out;
}

}  // namespace Engine
