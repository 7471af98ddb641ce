#include "engine/backends/raster/CairoCircleStamper.h"

#include <cairo.h>

#include <cmath>

namespace Engine {

struct CairoCircleStamper::State {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

CairoCircleStamper::CairoCircleStamper(int width, int height) : state(std::make_unique<State>()) {
  state->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  state->cr = cairo_create(state->surface);
  cairo_set_operator(state->cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(state->cr, 0, 0, 0, 1);
  cairo_paint(state->cr);
  cairo_set_operator(state->cr, CAIRO_OPERATOR_CLEAR);
}

CairoCircleStamper::~CairoCircleStamper() {
  cairo_destroy(state->cr);
  cairo_surface_destroy(state->surface);
}

void CairoCircleStamper::Stamp(float x, float y, float radius) {
  cairo_new_path(state->cr);
  cairo_arc(state->cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(state->cr);
}

void CairoCircleStamper::Flush() { cairo_surface_flush(state->surface); }

}  // namespace Engine
