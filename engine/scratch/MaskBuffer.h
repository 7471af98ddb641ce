#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CoverageMask.h"

namespace Engine {

// An 8-bit coverage buffer (255 = the surface shows, 0 = gone) with a round soft brush.
// Stamping touches only the brush's own square, and the area changed since the last upload is
// kept as a dirty rectangle so renderers update just that.
class MaskBuffer : public CoverageMask {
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

  int width() const override { return w; }
  int height() const override { return h; }
  const uint8_t* data() const override { return pixels.data(); }
  uint64_t version() const override { return changes; }
  MaskRect ChangedSince(uint64_t sinceVersion) const override;
  // Share of full coverage (0..1) over the whole buffer, kept as the buffer changes.
  float ShownShare() const;
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }

  // The area changed in the current generation. Generations let ChangedSince answer renderers
  // that last looked one or two frames ago; the owner starts a new one each frame.
  Dirty dirty() const { return current.area; }
  void NewGeneration();
  void ClearDirty() { current.area = {}; }
  // Bytes written by stamps so far (for the cost benchmark).
  uint64_t touchedBytes() const { return touched; }

 private:
  struct Generation {
    uint64_t since = 0;  // versions after this are covered by `area`
    Dirty area;
  };
  void MarkDirty(int x0, int y0, int x1, int y1);
  void Changed();
  static Dirty Union(Dirty a, Dirty b);

  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  float radius = 16;
  float brushHardness = 0.6f;
  int kernelSize = 0;                   // side of the square kernel
  std::vector<uint8_t> kernel;          // brush strength 0..255, row-major
  std::vector<uint8_t> inverse;         // 255 - kernel, for erasing with a plain min()
  std::vector<int> spanStart, spanEnd;  // per kernel row: columns with non-zero strength
  Generation previous, current;
  uint64_t changes = 0;
  uint64_t touched = 0;
  uint64_t sum = 0;  // of all coverage bytes
};

}  // namespace Engine
