#pragma once

#include <cstdint>

namespace Engine {

// A region of mask texels, top-left origin.
struct MaskRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// What a renderer reads from a coverage mask (a scratch mask over a sprite): an A8 buffer of
// width() x height() bytes, rows top to bottom, 0 = hidden, 255 = shown. It covers the drawn
// quad's unit square (texel row 0 at v = 0). The renderer multiplies the picture's alpha by it.
class CoverageMask {
 public:
  virtual ~CoverageMask() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual const uint8_t* data() const = 0;

  // Changes whenever any texel changes. Renderers key their copies by it, so a value must never
  // repeat across masks either (take it from one process-wide counter): a new mask allocated
  // where a destroyed one lived must not look unchanged.
  virtual uint64_t version() const = 0;

  // The texels that may differ from what they were at `sinceVersion`. Renderers upload only
  // this part; the whole mask is always a correct answer, and is what this default gives.
  virtual MaskRect ChangedSince(uint64_t sinceVersion) const { return {0, 0, width(), height()}; }
};

}  // namespace Engine
