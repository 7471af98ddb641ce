#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/backends/raster/CairoCircleStamper.h"
#include "engine/scratch/MaskBuffer.h"

using namespace Engine;

namespace {

constexpr int kSide = 1024;
constexpr float kRadius = 64;
constexpr float kLength = 1000;

// One 1,000-pixel stroke of a 64-pixel-radius brush across a 1024 x 1024 mask.
void BM_ScratchStroke(benchmark::State& state) {
  MaskBuffer m;
  m.Resize(kSide, kSide, 255);
  m.SetBrush(kRadius);
  uint64_t bytes = 0;
  for (auto _ : state) {
    const uint64_t before = m.touchedBytes();
    m.Stamp(12, 512, true);
    m.StampLine(12, 512, 12 + kLength, 512, true);
    bytes = m.touchedBytes() - before;
    benchmark::DoNotOptimize(m.data());
  }
  state.counters["touched_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScratchStroke);

// memset over the same number of bytes the stroke touches, row by row as the brush does.
void BM_ScratchMemsetPeer(benchmark::State& state) {
  MaskBuffer probe;
  probe.Resize(kSide, kSide, 255);
  probe.SetBrush(kRadius);
  probe.Stamp(12, 512, true);
  probe.StampLine(12, 512, 12 + kLength, 512, true);
  const uint64_t bytes = probe.touchedBytes();
  const int rowLen = static_cast<int>(kRadius * 2);
  std::vector<uint8_t> buffer(static_cast<size_t>(kSide) * kSide, 255);
  for (auto _ : state) {
    uint64_t done = 0;
    int row = 0;
    while (done < bytes) {
      const size_t n = std::min<uint64_t>(rowLen, bytes - done);
      std::memset(buffer.data() + static_cast<size_t>(row % kSide) * kSide + (row / kSide) % 512, 0, n);
      done += n;
      ++row;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_ScratchMemsetPeer);

// cairo clearing the same circles (same centres and radius) on an A8 surface.
void BM_ScratchCairoPeer(benchmark::State& state) {
  CairoCircleStamper cairo(kSide, kSide);
  const float spacing = kRadius * 0.25f;
  const int steps = static_cast<int>(std::ceil(kLength / spacing));
  for (auto _ : state) {
    cairo.Stamp(12, 512, kRadius);
    for (int i = 1; i <= steps; ++i) cairo.Stamp(12 + kLength * i / steps, 512, kRadius);
    cairo.Flush();
  }
}
BENCHMARK(BM_ScratchCairoPeer);

}  // namespace
