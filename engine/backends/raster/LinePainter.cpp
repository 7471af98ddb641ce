#include "engine/backends/raster/LinePainter.h"

#include <cmath>
#include <cstdint>

#include "engine/backends/raster/PixelOps.h"

namespace Engine {

namespace {

using namespace PixelOps;

// Coverage of one polyline over a box of pixels, with each row's touched columns.
struct CoverageBuffer {
  PixelRect box;
  std::vector<uint8_t> values;
  std::vector<int> rowFirst, rowLast;

  void Reset(const PixelRect& b) {
    box = b;
    values.assign(static_cast<size_t>(b.x1 - b.x0) * (b.y1 - b.y0), 0);
    rowFirst.assign(b.y1 - b.y0, b.x1);
    rowLast.assign(b.y1 - b.y0, b.x0 - 1);
  }
  uint8_t& At(int x, int y) {
    return values[static_cast<size_t>(y - box.y0) * (box.x1 - box.x0) + (x - box.x0)];
  }
  void Touch(int y, int first, int last) {
    rowFirst[y - box.y0] = std::min(rowFirst[y - box.y0], first);
    rowLast[y - box.y0] = std::max(rowLast[y - box.y0], last);
  }
};

// Narrows [lo, hi] to the x where fLo <= f0 + k * x <= fHi.
void Limit(float f0, float k, float fLo, float fHi, float& lo, float& hi) {
  if (std::fabs(k) < 1e-6f) {
    if (f0 < fLo || f0 > fHi) lo = 1, hi = 0;
    return;
  }
  float x0 = (fLo - f0) / k, x1 = (fHi - f0) / k;
  lo = std::max(lo, std::min(x0, x1));
  hi = std::min(hi, std::max(x0, x1));
}

// The columns of row centre `py` within `reach` of segment a-b. The capsule is the union of two
// discs and a band, each meeting the row in one interval.
bool RowReach(Vector2 a, Vector2 b, float reach, float py, float& lo, float& hi) {
  lo = 1e30f, hi = -1e30f;
  for (Vector2 end : {a, b}) {
    float dy = py - end.y;
    if (std::fabs(dy) > reach) continue;
    float half = std::sqrt(reach * reach - dy * dy);
    lo = std::min(lo, end.x - half), hi = std::max(hi, end.x + half);
  }
  Vector2 dir = b - a;
  float length = dir.Length();
  if (length > 1e-4f) {
    // With X = x - a.x: along the segment 0 <= dot(dir, p - a) <= length^2, across it
    // |cross(dir, p - a)| <= reach * length.
    float dy = py - a.y, bandLo = -1e30f, bandHi = 1e30f;
    Limit(dir.y * dy, dir.x, 0, length * length, bandLo, bandHi);
    Limit(dir.x * dy, -dir.y, -reach * length, reach * length, bandLo, bandHi);
    if (bandLo <= bandHi) lo = std::min(lo, bandLo + a.x), hi = std::max(hi, bandHi + a.x);
  }
  return lo <= hi;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float lengthSq = ab.x * ab.x + ab.y * ab.y;
  float t = lengthSq > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSq, 0.0f, 1.0f) : 0;
  return (ap - ab * t).Length();
}

void StampSegment(CoverageBuffer& buffer, Vector2 a, Vector2 b, float halfWidth) {
  float reach = halfWidth + 0.5f;
  int y0 = std::max(buffer.box.y0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
  int y1 = std::min(buffer.box.y1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)) + 1);
  for (int y = y0; y < y1; ++y) {
    float py = y + 0.5f, lo, hi;
    if (!RowReach(a, b, reach, py, lo, hi)) continue;
    int first = std::max(buffer.box.x0, static_cast<int>(std::floor(lo - 0.5f)));
    int last = std::min(buffer.box.x1 - 1, static_cast<int>(std::ceil(hi - 0.5f)));
    if (first > last) continue;
    buffer.Touch(y, first, last);
    for (int x = first; x <= last; ++x) {
      float coverage = std::clamp(halfWidth - DistanceToSegment({x + 0.5f, py}, a, b) + 0.5f, 0.0f, 1.0f);
      uint8_t value = static_cast<uint8_t>(coverage * 255 + 0.5f);
      uint8_t& cell = buffer.At(x, y);
      cell = std::max(cell, value);
    }
  }
}

}  // namespace

PixelRect LinePainter::Bounds(const std::vector<Vector2>& points, float width) {
  if (points.empty()) return {};
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const auto& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  float reach = width / 2 + 1;
  // Clamped first so far-off or broken values cannot overflow an int.
  auto toInt = [](float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  return {toInt(std::floor(minX - reach)), toInt(std::floor(minY - reach)),
          toInt(std::ceil(maxX + reach)) + 1, toInt(std::ceil(maxY + reach)) + 1};
}

void LinePainter::Paint(Image& target, const PixelRect& clip, const std::vector<Vector2>& points, float width,
                        Color color) {
  if (points.empty() || !(width > 0) || !std::isfinite(width)) return;
  for (const Vector2& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  PixelRect box = Bounds(points, width).Intersect(clip).Intersect({0, 0, target.width, target.height});
  uint64_t colour = PremultipliedLanes(color);
  if (box.Empty() || Alpha(colour) == 0) return;
  thread_local CoverageBuffer buffer;
  buffer.Reset(box);
  float halfWidth = width / 2;
  if (points.size() == 1) StampSegment(buffer, points[0], points[0], halfWidth);
  for (size_t i = 1; i < points.size(); ++i) StampSegment(buffer, points[i - 1], points[i], halfWidth);
  for (int y = box.y0; y < box.y1; ++y) {
    uint8_t* row = target.Row(y);
    for (int x = buffer.rowFirst[y - box.y0]; x <= buffer.rowLast[y - box.y0]; ++x) {
      uint32_t coverage = buffer.At(x, y);
      if (coverage == 0) continue;
      Store(row + x * 4, Over(Scale(colour, coverage + (coverage >> 7)), Load(row + x * 4)));
    }
  }
}

}  // namespace Engine
