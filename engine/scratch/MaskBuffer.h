#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// An 8-bit coverage buffer (255 = the surface shows, 0 = gone) with a round soft brush.
// Stamping touches only the brush's own square, and the area changed since the last upload is
// kept as a dirty rectangle so renderers update just that.
class MaskBuffer {
 public:
  struct Dirty {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open; empty when x0 >= x1
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
  };

  void Resize(int width, int height, uint8_t fill);
  void Fill(uint8_t value);
  // Brush radius in mask pixels and the share of it (0..1) that is fully hard before it fades.
  void SetBrush(float radius, float hardness = 0.6f);
  float brushRadius() const { return radius; }

  // One dab at (x, y) in mask pixels (origin top left). Erase lowers coverage towards 0,
  // restore raises it towards 255. Returns whether the dab overlapped the buffer.
  bool Stamp(float x, float y, bool erase);
  // Dabs along a segment, spaced a quarter radius apart, excluding the start point (which the
  // previous call stamped), so a stroke is continuous however far the point moved in a frame.
  bool StampLine(float x0, float y0, float x1, float y1, bool erase);

  int width() const { return w; }
  int height() const { return h; }
  const uint8_t* data() const { return pixels.data(); }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
  uint64_t version() const { return changes; }
  Dirty dirty() const { return dirtyRect; }
  void ClearDirty() { dirtyRect = {}; }
  // Bytes written by stamps so far (for the cost benchmark).
  uint64_t touchedBytes() const { return touched; }

 private:
  void MarkDirty(int x0, int y0, int x1, int y1);

  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  float radius = 16;
  int kernelSize = 0;           // side of the square kernel
  std::vector<uint8_t> kernel;  // brush strength 0..255, row-major
  std::vector<uint8_t> inverse; // 255 - kernel, for erasing with a plain min()
  std::vector<int> spanStart, spanEnd;  // per kernel row: columns with non-zero strength
  Dirty dirtyRect;
  uint64_t changes = 0;
  uint64_t touched = 0;
};

}  // namespace Engine
