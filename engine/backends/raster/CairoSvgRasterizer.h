#pragma once

#include <memory>

#include "engine/render/SvgRasterizer.h"

namespace Engine {

class BandWorkers;

// SVG through librsvg, drawn by cairo straight into the image handed back. Every picture gets its
// own document handle and surface, so a batch is drawn on several threads at once with the same pixels as one
// by one. Rasterize is safe on any thread; one batch at a time.
class CairoSvgRasterizer : public SvgRasterizer {
 public:
  // `threads` for batches, counting the caller; 0: BandWorkers::DefaultThreads().
  explicit CairoSvgRasterizer(int threads = 0);
  ~CairoSvgRasterizer() override;

  Image Rasterize(const std::string& svg, int width, int height) override;
  Image RasterizeBordered(const Request& request) override;
  // Largest pictures first, so the longest one starts at once. Problems are logged on the
  // caller, in request order, once every picture is made.
  void RasterizeAll(const std::vector<Request>& requests,
                    const std::function<void(size_t index, Image picture)>& done) override;

 private:
  int threads;
  std::unique_ptr<BandWorkers> workers;  // made with the first batch
};

}  // namespace Engine
