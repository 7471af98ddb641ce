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
constexpr int kStrokeStamps = 1000;
constexpr float kSpacing = kRadius * 0.25f;  // the brush's own dab spacing

// One stroke of 1,000 dabs of a 64-pixel-radius brush, sweeping back and forth across a
// 1024 x 1024 mask in passes of up to 1,000 pixels; each pass is one segment of dabs.
struct Pass {
  float x0, x1, y;
  int dabs;
};
std::vector<Pass> StrokePasses() {
  const int perPass = static_cast<int>(std::ceil(kLength / kSpacing));
  std::vector<Pass> passes;
  float x = 12, y = 100;
  for (int stamps = 1; stamps < kStrokeStamps;) {
    const int n = std::min(perPass, kStrokeStamps - stamps);
    const float toX = x < 500 ? x + n * kSpacing : x - n * kSpacing;
    passes.push_back({x, toX, y, n});
    stamps += n;
    x = toX;
    y = y >= 900 ? 100 : y + 60;
  }
  return passes;
}

void Stroke(MaskBuffer& m, const std::vector<Pass>& passes) {
  m.Stamp(passes.front().x0, passes.front().y, true);
  for (const Pass& p : passes) m.StampLine(p.x0, p.y, p.x1, p.y, true);
}

void BM_ScratchStroke(benchmark::State& state) {
  MaskBuffer m;
  m.Resize(kSide, kSide, 255);
  m.SetBrush(kRadius);
  const std::vector<Pass> passes = StrokePasses();
  uint64_t bytes = 0;
  for (auto _ : state) {
    const uint64_t before = m.touchedBytes();
    Stroke(m, passes);
    bytes = m.touchedBytes() - before;
    benchmark::DoNotOptimize(m.data());
  }
  int stamps = 1;
  for (const Pass& p : passes) stamps += p.dabs;
  state.counters["stamps"] = stamps;
  state.counters["touched_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScratchStroke);

// The cleaned-share query a step asks every frame, on a scrubbed 1024 x 1024 mask.
void BM_ScratchShownShare(benchmark::State& state) {
  MaskBuffer m;
  m.Resize(kSide, kSide, 255);
  m.SetBrush(kRadius);
  Stroke(m, StrokePasses());
  for (auto _ : state) benchmark::DoNotOptimize(m.ShownShare());
  state.counters["share"] = m.ShownShare();
}
BENCHMARK(BM_ScratchShownShare)->Unit(benchmark::kNanosecond);

// memset over the same number of bytes the stroke touches, row by row as the brush does.
void BM_ScratchMemsetPeer(benchmark::State& state) {
  MaskBuffer probe;
  probe.Resize(kSide, kSide, 255);
  probe.SetBrush(kRadius);
  Stroke(probe, StrokePasses());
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
  const std::vector<Pass> passes = StrokePasses();
  for (auto _ : state) {
    cairo.Stamp(passes.front().x0, passes.front().y, kRadius);
    for (const Pass& p : passes)
      for (int i = 1; i <= p.dabs; ++i) cairo.Stamp(p.x0 + (p.x1 - p.x0) * i / p.dabs, p.y, kRadius);
    cairo.Flush();
  }
}
BENCHMARK(BM_ScratchCairoPeer);

}  // namespace
