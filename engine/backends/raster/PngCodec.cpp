#include "engine/backends/raster/PngCodec.h"

#include <cairo.h>

#include "engine/backends/raster/CairoImage.h"

namespace Engine {

std::string PngCodec::Write(const Image& image, const std::filesystem::path& path) {
  if (image.Empty()) return "cannot write " + path.string() + ": the image is empty";
  CairoImage surface(image);
  if (!surface.Valid()) return "cannot write " + path.string() + ": no surface for the image";
  cairo_status_t status = cairo_surface_write_to_png(surface.Surface(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    return "cannot write " + path.string() + ": " + cairo_status_to_string(status);
  return {};
}

Image PngCodec::Read(const std::filesystem::path& path, std::string* error) {
  CairoImage surface(cairo_image_surface_create_from_png(path.c_str()));
  if (!surface.Valid()) {
    if (error) {
      cairo_status_t status = cairo_surface_status(surface.Surface());
      *error = "cannot read PNG " + path.string() + ": " + cairo_status_to_string(status);
    }
    return {};
  }
  if (error) error->clear();
  return surface.ToImage();
}

}  // namespace Engine
