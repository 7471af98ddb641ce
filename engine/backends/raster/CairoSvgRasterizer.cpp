#include "engine/backends/raster/CairoSvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <numeric>

#include "engine/backends/raster/BandWorkers.h"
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

std::string Failure(const char* what, GError* error) {
  std::string message =
      std::string("svg: ") + what + ": " + (error ? error->message : "unknown error") + "; drawing nothing";
  if (error) g_error_free(error);
  return message;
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

// Text goes through fontconfig and cairo's FreeType glyph cache, which other programs have seen
// crash when several threads load glyphs at once; pictures with text are drawn one at a time.
std::unique_lock<std::mutex> TextGuard(const std::string& svg) {
  static std::mutex text;
  if (svg.find("<text") == std::string::npos) return {};
  return std::unique_lock(text);
}

// Safe on any thread: nothing is shared with another call. What went wrong goes to `problem`.
// The picture is drawn straight into the middle of the image handed back, which starts clear
// (cairo draws over clear pixels), so no surface of cairo's own is made or copied.
Image Draw(const SvgRasterizer::Request& request, std::string& problem) {
  const int width = request.width, height = request.height, border = std::max(request.border, 0);
  if (width <= 0 || height <= 0) return {};
  Image out(width + 2 * border, height + 2 * border);
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(request.svg->data()), request.svg->size(), &error));
  if (!handle) {
    problem = Failure("cannot read document", error);
    return out;
  }
  double docWidth = 0, docHeight = 0;
  if (!DocumentSize(handle.get(), docWidth, docHeight)) {
    problem = "svg: document has no size (neither width/height nor viewBox); drawing nothing";
    return out;
  }
  CairoImage surface(out, border, border, width, height);
  if (!surface.Valid()) {
    problem = "svg: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface";
    return out;
  }
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.Surface()));
  cairo_scale(cr.get(), width / docWidth, height / docHeight);
  RsvgRectangle viewport{0, 0, docWidth, docHeight};
  auto guard = TextGuard(*request.svg);
  const bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error);
  cr.reset();
  surface.Settle();
  if (!drawn) {
    problem = Failure("cannot draw document", error);
    std::fill(out.pixels.begin(), out.pixels.end(), uint8_t{0});  // never half a picture
  }
  return out;
}

}  // namespace

CairoSvgRasterizer::CairoSvgRasterizer(int threads_)
    : threads(threads_ > 0 ? threads_ : BandWorkers::DefaultThreads()) {}

CairoSvgRasterizer::~CairoSvgRasterizer() = default;

Image CairoSvgRasterizer::Rasterize(const std::string& svg, int width, int height) {
  return RasterizeBordered({&svg, width, height, 0});
}

Image CairoSvgRasterizer::RasterizeBordered(const Request& request) {
  std::string problem;
  Image image = Draw(request, problem);
  if (!problem.empty()) Log::Error(problem);
  return image;
}

void CairoSvgRasterizer::RasterizeAll(const std::vector<Request>& requests,
                                      const std::function<void(size_t index, Image picture)>& done) {
  if (!workers) workers = std::make_unique<BandWorkers>(threads);
  std::vector<size_t> order(requests.size());
  std::iota(order.begin(), order.end(), size_t{0});
  auto area = [&](size_t i) { return int64_t{requests[i].width} * requests[i].height; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area(a) > area(b); });
  std::vector<std::string> problems(requests.size());
  workers->Run(static_cast<int>(requests.size()), [&](int k) {
    const size_t i = order[k];
    done(i, Draw(requests[i], problems[i]));
  });
  for (const std::string& problem : problems)
    if (!problem.empty()) Log::Error(problem);
}

}  // namespace Engine
