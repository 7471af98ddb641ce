#include "engine/backends/raster/CairoSvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "engine/backends/raster/CairoImage.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

void LogFailure(const char* what, GError* error) {
  Log::Error(std::string("svg: ") + what + ": " + (error ? error->message : "unknown error") +
             "; drawing nothing");
  if (error) g_error_free(error);
}

// The document's own user-space size, which the stretch to the requested size starts from.
bool DocumentSize(RsvgHandle* handle, double& width, double& height) {
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
    return true;
  gboolean hasWidth, hasHeight, hasViewBox;
  RsvgLength w, h;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
  if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0) return false;
  width = viewBox.width;
  height = viewBox.height;
  return true;
}

}  // namespace

Image CairoSvgRasterizer::Rasterize(const std::string& svg, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  Image out(width, height);
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!handle) {
    LogFailure("cannot read document", error);
    return out;
  }
  double docWidth = 0, docHeight = 0;
  if (!DocumentSize(handle.get(), docWidth, docHeight)) {
    Log::Error("svg: document has no size (neither width/height nor viewBox); drawing nothing");
    return out;
  }
  CairoImage surface(width, height);
  if (!surface.Valid()) {
    Log::Error("svg: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    return out;
  }
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.Surface()));
  cairo_scale(cr.get(), width / docWidth, height / docHeight);
  RsvgRectangle viewport{0, 0, docWidth, docHeight};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
    LogFailure("cannot draw document", error);
    return out;
  }
  cr.reset();
  return surface.ToImage();
}

}  // namespace Engine
