#include "engine/backends/raster/QuadPainter.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/backends/raster/PixelOps.h"

namespace Engine {

namespace {

using namespace PixelOps;

// The part of the unit square left by a horizontal or vertical fill; radial fills cut per pixel.
struct UvBox {
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

UvBox FilledBox(int kind, float amount) {
  UvBox box;
  if (kind == 1) box.u1 = amount;
  if (kind == 2) box.v0 = 1 - amount;
  return box;
}

// Radial fill from the top centre, clockwise as seen on screen (v grows downwards).
struct RadialCut {
  float ex = 0, ey = -1;
  bool wide = false;
  explicit RadialCut(float amount) {
    float phi = amount * 2 * Pi;
    ex = std::sin(phi);
    ey = -std::cos(phi);
    wide = amount > 0.5f;
  }
  bool Shows(float u, float v) const {
    float dx = u - 0.5f, dy = v - 0.5f;
    bool pastStart = dx >= 0;
    bool beforeEnd = dx * ey - dy * ex >= 0;
    return wide ? (pastStart || beforeEnd) : (pastStart && beforeEnd);
  }
};

// The pixels x of one row where lo <= f0 + k * x <= hi for every limit applied.
struct Span {
  float lo = -std::numeric_limits<float>::infinity();
  float hi = std::numeric_limits<float>::infinity();

  void Limit(float f0, float k, float fLo, float fHi) {
    if (std::fabs(k) < 1e-9f) {
      if (f0 < fLo || f0 > fHi) lo = 1, hi = 0;
      return;
    }
    float a = (fLo - f0) / k, b = (fHi - f0) / k;
    if (k < 0) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  }
  bool Pixels(int x0, int x1, int& first, int& last) const {
    if (!(lo <= hi)) return false;
    first = static_cast<int>(std::ceil(std::max(lo, float(x0))));
    last = static_cast<int>(std::floor(std::min(hi, float(x1 - 1))));
    return first <= last;
  }
};

// Where each row starts in (u, v): the inverse map at the pixel centres.
struct RowWalk {
  Affine inv;
  float UAt(int y) const { return inv.a * 0.5f + inv.c * (y + 0.5f) + inv.tx; }
  float VAt(int y) const { return inv.b * 0.5f + inv.d * (y + 0.5f) + inv.ty; }
  float du() const { return inv.a; }
  float dv() const { return inv.b; }
  Span Limits(int y, float u0, float u1, float v0, float v1) const {
    Span span;
    span.Limit(UAt(y), du(), u0, u1);
    span.Limit(VAt(y), dv(), v0, v1);
    return span;
  }
};

bool Turned(const Affine& m) { return m.b != 0 || m.c != 0; }

// Maps the painter draws anything with: finite and not flattened to a line.
bool Drawable(const Affine& m) {
  for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    if (!std::isfinite(v)) return false;
  return std::fabs(m.Determinant()) >= 1e-6f;
}

// ----- textured quads -----

// Bordered texel position = u * sx + ox (texel centres on integers).
struct Sampler {
  const uint8_t* pixels;
  int stride;
  int32_t xMax, yMax;  // 16.16, the last position whose 2x2 footprint stays inside the border
  float sx, ox, sy, oy;
  const TextureCache::Ink* ink;
  QuadPainter::Lanes lanes;
};

enum TintKind { NoTint, UniformTint, ColourTint };

template <int tintKind>
uint64_t Tinted(uint64_t c, const Tint& tint) {
  if constexpr (tintKind == UniformTint) return Scale(c, tint.a);
  if constexpr (tintKind == ColourTint) return tint.Apply(c);
  return c;
}

int32_t Fixed(float v) { return static_cast<int32_t>(std::lround(v * 65536)); }
// X + i * dX as the portable code's steps wrap.
int32_t Stepped(int32_t X, int i, int32_t dX) {
  return static_cast<int32_t>(static_cast<uint32_t>(X) +
                              static_cast<uint32_t>(i) * static_cast<uint32_t>(dX));
}

#if defined(__x86_64__)
// The same arithmetic as the portable code below, two texels or pixels per instruction, with
// 16-bit lanes in memory order (R, G, B, A). Results are bit-identical to the portable path.
namespace Simd {

inline __m128i Load2(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }
inline __m128i Load1(const void* p) {
  return _mm_cvtsi32_si128(static_cast<int>(Load(static_cast<const uint8_t*>(p))));
}

// blended[t] = lerp(top[t], bottom[t], wy) as four 16-bit lanes per texel.
void BlendColumns(const uint8_t* top, const uint8_t* bottom, int count, uint32_t wy, uint64_t* blended) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(static_cast<short>(wy)),
                wt = _mm_set1_epi16(static_cast<short>(256 - wy));
  auto lerp = [&](__m128i a, __m128i b) {
    a = _mm_unpacklo_epi8(a, zero);
    b = _mm_unpacklo_epi8(b, zero);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wt), _mm_mullo_epi16(b, wb)), 8);
  };
  int t = 0;
  for (; t + 2 <= count; t += 2)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + t),
                     lerp(Load2(top + t * 4), Load2(bottom + t * 4)));
  if (t < count)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(blended + t),
                     lerp(Load1(top + t * 4), Load1(bottom + t * 4)));
}

// One pixel from the texel pair at `pair`: lerp by w in the low four lanes.
inline __m128i Horizontal(const uint64_t* pair, uint32_t w) {
  const __m128i c256 = _mm_set1_epi16(256);
  __m128i weight = _mm_set1_epi16(static_cast<short>(w));
  weight = _mm_unpacklo_epi64(_mm_sub_epi16(c256, weight), weight);
  __m128i m = _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pair)), weight);
  return _mm_add_epi16(m, _mm_unpackhi_epi64(m, m));
}

inline bool BothClear(const uint64_t* a, const uint64_t* b) { return (a[0] | a[1] | b[0] | b[1]) == 0; }

void BlendRow(uint8_t* dst, int count, int32_t X, int32_t dX, int32_t xMax, int t0, const uint64_t* blended,
              const Tint& tint) {
  const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256);
  const bool tinted = !tint.IsWhite();
  const __m128i factors = _mm_setr_epi16(short(tint.r), short(tint.g), short(tint.b), short(tint.a),
                                         short(tint.r), short(tint.g), short(tint.b), short(tint.a));
  auto over = [&](__m128i c, __m128i d) {
    c = _mm_srli_epi16(c, 8);
    if (tinted) c = _mm_srli_epi16(_mm_mullo_epi16(c, factors), 8);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c256, alpha)), 8);
    return _mm_packus_epi16(_mm_add_epi16(c, kept), zero);
  };
  int i = 0;
  for (; i + 2 <= count; i += 2, dst += 8, X += 2 * dX) {
    const int32_t x0 = std::clamp(X, 0, xMax), x1 = std::clamp(X + dX, 0, xMax);
    const uint64_t* p0 = blended + ((x0 >> 16) - t0);
    const uint64_t* p1 = blended + ((x1 >> 16) - t0);
    if (BothClear(p0, p1)) continue;
    __m128i c = _mm_unpacklo_epi64(Horizontal(p0, (x0 >> 8) & 0xFF), Horizontal(p1, (x1 >> 8) & 0xFF));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), over(c, Load2(dst)));
  }
  if (i < count) {
    const int32_t x0 = std::clamp(X, 0, xMax);
    const uint64_t* p0 = blended + ((x0 >> 16) - t0);
    if ((p0[0] | p0[1]) == 0) return;
    Store(dst, static_cast<uint32_t>(_mm_cvtsi128_si32(over(Horizontal(p0, (x0 >> 8) & 0xFF), Load1(dst)))));
  }
}

}  // namespace Simd
#endif

#if defined(__x86_64__)
// The SSE2 arithmetic four texels or pixels wide, for processors that have AVX2; the tails go
// through the SSE2 code, so the results stay bit-identical.
namespace Wide {

#define MAKEOVER_AVX2 __attribute__((target("avx2")))

// a + (b - a) * w / 256 rounded down, per 16-bit lane (a, b in 0..255), from w2 = 2 * w: the
// portable lerp's result with one multiply.
MAKEOVER_AVX2 inline __m256i LerpLanes(__m256i a, __m256i b, __m256i w2) {
  return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 7), w2));
}

// The weights of four 16.16 positions (their second bytes), each in the four 16-bit lanes of its
// pixel's 64 bits.
MAKEOVER_AVX2 inline __m256i Spread(__m128i positions) {
  const __m256i picks = _mm256_setr_epi8(1, -1, 1, -1, 1, -1, 1, -1, 5, -1, 5, -1, 5, -1, 5, -1, 9, -1, 9, -1,
                                         9, -1, 9, -1, 13, -1, 13, -1, 13, -1, 13, -1);
  return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(positions), picks);
}

// Four pixels from their texel pairs (left and right packed texels, 64 bits a pixel), each lerped
// by its weight (Spread), as 16-bit lanes.
MAKEOVER_AVX2 inline __m256i LerpPairs(__m256i pairs, __m256i w) {
  const __m256i zero = _mm256_setzero_si256(), inv = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
  // Pixels 0 and 2 from the low halves of the 128-bit lanes, 1 and 3 from the high ones.
  const __m256i even = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairs, zero), _mm256_unpacklo_epi64(inv, w));
  const __m256i odd = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pairs, zero), _mm256_unpackhi_epi64(inv, w));
  const __m256i evenSum = _mm256_add_epi16(even, _mm256_shuffle_epi32(even, 0x4E));
  const __m256i oddSum = _mm256_add_epi16(odd, _mm256_shuffle_epi32(odd, 0x4E));
  return _mm256_srli_epi16(_mm256_blend_epi32(evenSum, oddSum, 0xCC), 8);
}

// Four pixels of 16-bit lanes, tinted, over the four at `dst`.
struct Put {
  bool tinted;
  __m256i factors;
  MAKEOVER_AVX2 explicit Put(const Tint& tint)
      : tinted(!tint.IsWhite()),
        factors(
            _mm256_set1_epi64x(static_cast<int64_t>(uint64_t(tint.r) | (uint64_t(tint.g) << 16) |
                                                    (uint64_t(tint.b) << 32) | (uint64_t(tint.a) << 48)))) {}
  MAKEOVER_AVX2 void operator()(uint8_t* dst, __m256i c) const {
    const __m256i c256 = _mm256_set1_epi16(256);
    if (tinted) c = _mm256_srli_epi16(_mm256_mullo_epi16(c, factors), 8);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
    __m256i out = c;
    // An opaque source hides what is under it, so the destination is only read where it shows.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(alpha, _mm256_set1_epi16(255))) != -1) {
      const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst)));
      out = _mm256_add_epi16(c, _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(c256, alpha)), 8));
    }
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(out, out), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(packed));
  }
};

// Runs `four(dst, i)` for each four pixels of a run of `count`; the last one to three go through
// a scratch copy of the destination, so `four` always reads and writes four.
template <typename Four>
MAKEOVER_AVX2 inline void ByFours(uint8_t* dst, int count, const Four& four) {
  int i = 0;
  for (; i + 4 <= count; i += 4) four(dst + i * 4, i);
  if (i == count) return;
  uint8_t scratch[16];
  const size_t bytes = static_cast<size_t>(count - i) * 4;
  std::memcpy(scratch, dst + i * 4, bytes);
  four(scratch, i);
  std::memcpy(dst + i * 4, scratch, bytes);
}

// blended[t] = lerp(top[t], bottom[t], wy) as packed texels (a lerp of bytes stays a byte).
// `next`: the texel row the row below will most likely read, fetched ahead while this one blends.
MAKEOVER_AVX2 void BlendColumns(const uint8_t* top, const uint8_t* bottom, const uint8_t* next, int count,
                                uint32_t wy, uint32_t* blended) {
  for (int t = 0; t < count; t += 16) _mm_prefetch(reinterpret_cast<const char*>(next + t * 4), _MM_HINT_T0);
  if (wy == 0) {
    std::memcpy(blended, top, static_cast<size_t>(count) * 4);
    return;
  }
  const __m256i zero = _mm256_setzero_si256(), w2 = _mm256_set1_epi16(static_cast<short>(2 * wy));
  int t = 0;
  for (; t + 8 <= count; t += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + t * 4));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + t * 4));
    const __m256i low = LerpLanes(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), w2);
    const __m256i high = LerpLanes(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), w2);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(blended + t), _mm256_packus_epi16(low, high));
  }
  for (; t < count; ++t) blended[t] = Pack(Lerp(Expand(Load(top + t * 4)), Expand(Load(bottom + t * 4)), wy));
}

// An unturned row from its blended texels: sample positions X + i * dX clamped to [lo, hi] (the
// run's own clamped ends, so the extra pixels of a last four stay inside `blended`), t0 the
// first texel. `blended` holds eight texels more than the run reads.
MAKEOVER_AVX2 void BlendRow(uint8_t* dst, int count, int32_t X, int32_t dX, int32_t lo, int32_t hi, int t0,
                            const uint32_t* blended, const Tint& tint) {
  const Put put(tint);
  const __m128i steps = _mm_setr_epi32(0, dX, 2 * dX, 3 * dX), low = _mm_set1_epi32(lo),
                high = _mm_set1_epi32(hi), origin = _mm_set1_epi32(t0);
  // Steps of at most two texels keep four pixels' pairs within eight texels from the first:
  // one load and a shuffle instead of a gather.
  const bool near = dX >= 0 && dX <= 2 * 65536;
  // Each pixel's texel index and the one after it.
  const __m256i twice = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3),
                nextOf = _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1);
  ByFours(dst, count, [&](uint8_t* out, int i) MAKEOVER_AVX2 {
    const __m128i xs =
        _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(_mm_set1_epi32(Stepped(X, i, dX)), steps), low), high);
    const __m128i index = _mm_sub_epi32(_mm_srai_epi32(xs, 16), origin);
    __m256i pairs;
    if (near) {
      const int first = _mm_cvtsi128_si32(index);
      const __m256i k = _mm256_castsi128_si256(_mm_sub_epi32(index, _mm_set1_epi32(first)));
      const __m256i picks = _mm256_add_epi32(_mm256_permutevar8x32_epi32(k, twice), nextOf);
      pairs = _mm256_permutevar8x32_epi32(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blended + first)), picks);
    } else {
      pairs = _mm256_i32gather_epi64(reinterpret_cast<const long long*>(blended), index, 4);
    }
    if (_mm256_testz_si256(pairs, pairs)) return;
    put(out, LerpPairs(pairs, Spread(xs)));
  });
}

// Four texel pairs at byte offsets from `base`: plain loads, which many processors run faster
// than a gather.
MAKEOVER_AVX2 inline __m256i Pairs(const long long* base, __m128i offset) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(base);
  auto at = [&](int o) MAKEOVER_AVX2 { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + o)); };
  const __m128i low = _mm_unpacklo_epi64(at(_mm_cvtsi128_si32(offset)), at(_mm_extract_epi32(offset, 1)));
  const __m128i high = _mm_unpacklo_epi64(at(_mm_extract_epi32(offset, 2)), at(_mm_extract_epi32(offset, 3)));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// A turned row: each pixel's 2x2 footprint, gathered as two texel pairs, lerped across and then
// down as the portable code does.
MAKEOVER_AVX2 void TurnedRow(uint8_t* dst, int count, int32_t X, int32_t Y, int32_t dX, int32_t dY,
                             const Sampler& s, const Tint& tint) {
  const Put put(tint);
  const __m128i steps = _mm_setr_epi32(0, 1, 2, 3), zero = _mm_setzero_si128();
  const __m128i stepX = _mm_mullo_epi32(steps, _mm_set1_epi32(dX)),
                stepY = _mm_mullo_epi32(steps, _mm_set1_epi32(dY));
  const __m128i xMax = _mm_set1_epi32(s.xMax), yMax = _mm_set1_epi32(s.yMax),
                stride = _mm_set1_epi32(s.stride);
  const auto* top = reinterpret_cast<const long long*>(s.pixels);
  const auto* bottom = reinterpret_cast<const long long*>(s.pixels + s.stride);
  ByFours(dst, count, [&](uint8_t* out, int i) MAKEOVER_AVX2 {
    const __m128i xs =
        _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(_mm_set1_epi32(Stepped(X, i, dX)), stepX), zero), xMax);
    const __m128i ys =
        _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(_mm_set1_epi32(Stepped(Y, i, dY)), stepY), zero), yMax);
    const __m128i offset = _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(ys, 16), stride),
                                         _mm_slli_epi32(_mm_srai_epi32(xs, 16), 2));
    const __m256i upper = Pairs(top, offset), lower = Pairs(bottom, offset);
    const __m256i either = _mm256_or_si256(upper, lower);
    if (_mm256_testz_si256(either, either)) return;
    const __m256i wx = Spread(xs);
    const __m256i wy = Spread(ys);
    put(out, LerpLanes(LerpPairs(upper, wx), LerpPairs(lower, wx), _mm256_add_epi16(wy, wy)));
  });
}

// Four premultiplied pixels over four destination pixels.
MAKEOVER_AVX2 inline __m128i Over4(__m128i s, __m128i d) {
  const __m256i c = _mm256_cvtepu8_epi16(s);
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
  const __m256i kept = _mm256_srli_epi16(
      _mm256_mullo_epi16(_mm256_cvtepu8_epi16(d), _mm256_sub_epi16(_mm256_set1_epi16(256), alpha)), 8);
  const __m256i out = _mm256_add_epi16(c, kept);
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(out, out), 0x08));
}

// Premultiplied pixels over the destination, eight at a time; returns how many it did.
MAKEOVER_AVX2 int OverRow(uint8_t* dst, const uint8_t* src, int count) {
  const __m256i alphaBits = _mm256_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
    if (_mm256_testz_si256(s, s)) continue;
    __m256i* out = reinterpret_cast<__m256i*>(dst + i * 4);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaBits), alphaBits)) == -1) {
      _mm256_storeu_si256(out, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(out);
    _mm256_storeu_si256(
        out, _mm256_set_m128i(Over4(_mm256_extracti128_si256(s, 1), _mm256_extracti128_si256(d, 1)),
                              Over4(_mm256_castsi256_si128(s), _mm256_castsi256_si128(d))));
  }
  return i;
}

#undef MAKEOVER_AVX2

}  // namespace Wide
#endif

// An unturned quad's row: one texel row pair, so the vertical blend is done once per texel into
// `blended`, and each pixel only blends two neighbours horizontally. Clear columns (from the
// raster's ink) are skipped without being read.
// Per thread, the blended texels of the row being drawn: 16-bit lanes for the portable and SSE2
// code, packed (with room to read eight past the end) for the AVX2 code.
struct RowScratch {
  std::vector<uint64_t> lanes;
  std::vector<uint32_t> packed;
};

template <int tintKind, bool radial>
void AlignedRow(uint8_t* row, int first, int last, int clipFirst, int clipLast, float uRow, float du, float v,
                const Sampler& s, const Tint& tint, const RadialCut& cut, RowScratch& scratch) {
  const int32_t yc = std::clamp(Fixed(v * s.sy + s.oy), 0, s.yMax);
  const int ty = yc >> 16;
  const uint32_t wy = (yc >> 8) & 0xFF;
  const float a = uRow * s.sx + s.ox, b = du * s.sx;  // texel x at pixel x: a + b * x
  if (s.ink) {
    TextureCache::Ink::Row r0 = s.ink->rows[ty], r1 = s.ink->rows[ty + 1];
    bool empty0 = r0.last < r0.first, empty1 = r1.last < r1.first;
    if (empty0 && empty1) return;
    int inkFirst = empty0 ? r1.first : empty1 ? r0.first : std::min(r0.first, r1.first);
    int inkLast = empty0 ? r1.last : empty1 ? r0.last : std::max(r0.last, r1.last);
    Span span{float(first), float(last)};
    span.Limit(a, b, inkFirst - 1.0f, inkLast + 1.0f - 1.0f / 65536);
    if (!span.Pixels(first, last + 1, first, last)) return;
  }
  int32_t X = Fixed(a + b * first);
  const int32_t dX = Fixed(b);
  float u = uRow + du * first;
  // Stepped from the row's own start, so the clip does not move the sample positions.
  if (first < clipFirst) {
    X += dX * (clipFirst - first);
    if constexpr (radial)
      for (int x = first; x < clipFirst; ++x) u += du;
    first = clipFirst;
  }
  last = std::min(last, clipLast);
  if (first > last) return;
  const int32_t xFirst = std::clamp(X, 0, s.xMax), xLast = std::clamp(X + dX * (last - first), 0, s.xMax);
  const int t0 = std::min(xFirst, xLast) >> 16, t1 = (std::max(xFirst, xLast) >> 16) + 1;
  const uint8_t* top = s.pixels + ty * s.stride + t0 * 4;
  const uint8_t* bottom = top + s.stride;
#if defined(__x86_64__)
  if (!radial && s.lanes == QuadPainter::Lanes::Avx2) {
    scratch.packed.resize(static_cast<size_t>(t1 - t0 + 8));
    const uint8_t* next = ty + 2 <= s.yMax >> 16 ? bottom + s.stride : bottom;
    Wide::BlendColumns(top, bottom, next, t1 - t0 + 1, wy, scratch.packed.data());
    Wide::BlendRow(row + first * 4, last - first + 1, X, dX, std::min(xFirst, xLast), std::max(xFirst, xLast),
                   t0, scratch.packed.data(), tint);
    return;
  }
#endif
  std::vector<uint64_t>& blended = scratch.lanes;
  blended.resize(static_cast<size_t>(t1 - t0 + 1));
#if defined(__x86_64__)
  if (!radial && s.lanes == QuadPainter::Lanes::Sse2) {
    Simd::BlendColumns(top, bottom, t1 - t0 + 1, wy, blended.data());
    Simd::BlendRow(row + first * 4, last - first + 1, X, dX, s.xMax, t0, blended.data(), tint);
    return;
  }
#endif
  for (int t = 0; t <= t1 - t0; ++t) {
    uint32_t p = Load(top + t * 4), q = Load(bottom + t * 4);
    blended[t] = (p | q) == 0 ? 0 : Lerp(Expand(p), Expand(q), wy);
  }
  uint8_t* dst = row + first * 4;
  for (int x = first; x <= last; ++x, dst += 4, X += dX) {
    if constexpr (radial) {
      bool shows = cut.Shows(u, v);
      u += du;
      if (!shows) continue;
    }
    const int32_t xc = std::clamp(X, 0, s.xMax);
    const uint64_t* pair = blended.data() + ((xc >> 16) - t0);
    if ((pair[0] | pair[1]) == 0) continue;
    uint64_t c = Tinted<tintKind>(Lerp(pair[0], pair[1], (xc >> 8) & 0xFF), tint);
    if (Alpha(c) != 0) Store(dst, Over(c, Load(dst)));
  }
}

// A turned quad's row: the texel position moves in both directions, so each pixel blends its
// own 2x2 footprint.
template <int tintKind, bool radial>
void TurnedRow(uint8_t* row, int first, int last, int clipFirst, int clipLast, float u, float v, float du,
               float dv, const Sampler& s, const Tint& tint, const RadialCut& cut) {
  int32_t X = Fixed(u * s.sx + s.ox), Y = Fixed(v * s.sy + s.oy);
  const int32_t dX = Fixed(du * s.sx), dY = Fixed(dv * s.sy);
  if (first < clipFirst) {
    X += dX * (clipFirst - first);
    Y += dY * (clipFirst - first);
    if constexpr (radial)
      for (int x = first; x < clipFirst; ++x) u += du, v += dv;
    first = clipFirst;
  }
  last = std::min(last, clipLast);
#if defined(__x86_64__)
  if (!radial && s.lanes == QuadPainter::Lanes::Avx2) {
    if (first <= last) Wide::TurnedRow(row + first * 4, last - first + 1, X, Y, dX, dY, s, tint);
    return;
  }
#endif
  uint8_t* dst = row + first * 4;
  for (int x = first; x <= last; ++x, dst += 4, X += dX, Y += dY) {
    if constexpr (radial) {
      bool shows = cut.Shows(u, v);
      u += du;
      v += dv;
      if (!shows) continue;
    }
    const int32_t xc = std::clamp(X, 0, s.xMax), yc = std::clamp(Y, 0, s.yMax);
    const uint8_t* p = s.pixels + (yc >> 16) * s.stride + (xc >> 16) * 4;
    uint32_t p00 = Load(p), p10 = Load(p + 4), p01 = Load(p + s.stride), p11 = Load(p + s.stride + 4);
    if ((p00 | p10 | p01 | p11) == 0) continue;
    uint32_t wx = (xc >> 8) & 0xFF, wy = (yc >> 8) & 0xFF;
    uint64_t c = Lerp(Lerp(Expand(p00), Expand(p10), wx), Lerp(Expand(p01), Expand(p11), wx), wy);
    c = Tinted<tintKind>(c, tint);
    if (Alpha(c) != 0) Store(dst, Over(c, Load(dst)));
  }
}

// Calls paint(first, last) for each run of columns in [first, last] that `hidden` leaves.
template <typename Paint>
void ShownRuns(const HiddenRows::Row* hidden, int first, int last, const Paint& paint) {
  if (hidden) {
    for (int i = 0; i < hidden->count && first <= last; ++i) {
      const ColumnRun& run = hidden->runs[i];
      if (run.x0 > first) paint(first, std::min(last, run.x0 - 1));
      first = std::max(first, run.x1);
    }
  }
  if (first <= last) paint(first, last);
}

// `box`: the pixels to paint; rows start from the columns [x0, x1) of the reach.
template <int tintKind, bool radial>
void PaintTexturedRows(Image& target, const PixelRect& box, int x0, int x1, const RowWalk& walk,
                       const UvBox& uv, bool turned, const Sampler& s, const Tint& tint, const RadialCut& cut,
                       const HiddenRows* hidden) {
  thread_local RowScratch scratch;
  for (int y = box.y0; y < box.y1; ++y) {
    int first, last;
    if (!walk.Limits(y, uv.u0, uv.u1, uv.v0, uv.v1).Pixels(x0, x1, first, last)) continue;
    float uRow = walk.UAt(y), vRow = walk.VAt(y);
    uint8_t* row = target.Row(y);
    ShownRuns(hidden ? hidden->At(y) : nullptr, box.x0, box.x1 - 1, [&](int clipFirst, int clipLast) {
      if (turned) {
        TurnedRow<tintKind, radial>(row, first, last, clipFirst, clipLast, uRow + walk.du() * first,
                                    vRow + walk.dv() * first, walk.du(), walk.dv(), s, tint, cut);
      } else {
        AlignedRow<tintKind, radial>(row, first, last, clipFirst, clipLast, uRow, walk.du(), vRow, s, tint,
                                     cut, scratch);
      }
    });
  }
}

template <int tintKind>
void PaintTexturedTinted(Image& target, const PixelRect& box, int x0, int x1, const RowWalk& walk,
                         const UvBox& uv, bool turned, bool radial, const Sampler& s, const Tint& tint,
                         const RadialCut& cut, const HiddenRows* hidden) {
  if (radial) {
    PaintTexturedRows<tintKind, true>(target, box, x0, x1, walk, uv, turned, s, tint, cut, hidden);
  } else {
    PaintTexturedRows<tintKind, false>(target, box, x0, x1, walk, uv, turned, s, tint, cut, hidden);
  }
}

// Narrows the box to where the texture has ink, within a texel's reach of bilinear sampling.
void LimitToInk(UvBox& uv, const Sampler& s) {
  const TextureCache::Ink& ink = *s.ink;
  if (ink.right <= ink.left) {
    uv.u0 = 1, uv.u1 = 0;
    return;
  }
  uv.u0 = std::max(uv.u0, (ink.left - 1 - s.ox) / s.sx);
  uv.u1 = std::min(uv.u1, (ink.right - s.ox) / s.sx);
  uv.v0 = std::max(uv.v0, (ink.top - 1 - s.oy) / s.sy);
  uv.v1 = std::min(uv.v1, (ink.bottom - s.oy) / s.sy);
}

Sampler SamplerOf(const TextureView& t, QuadPainter::Lanes lanes) {
  return {t.pixels,
          t.stride,
          (t.width + 1) * 65536 - 1,
          (t.height + 1) * 65536 - 1,
          t.region.width * t.width,
          t.region.x * t.width + 0.5f,
          t.region.height * t.height,
          t.region.y * t.height + 0.5f,
          t.ink,
          lanes};
}

void PaintTextured(Image& target, const PixelRect& box, int x0, int x1, const QuadJob& job,
                   const RowWalk& walk, UvBox uv, bool radial, QuadPainter::Lanes lanes,
                   const HiddenRows* hidden) {
  const TextureView& t = job.texture;
  const Sampler s = SamplerOf(t, lanes);
  // At the picture's own edges the run goes half a texel further, into the clear border, so the
  // edge fades instead of stepping.
  bool whole = t.region == Rect{0, 0, 1, 1};
  if (whole && uv.u0 <= 0) uv.u0 = -0.5f / s.sx;
  if (whole && uv.u1 >= 1) uv.u1 = 1 + 0.5f / s.sx;
  if (whole && uv.v0 <= 0) uv.v0 = -0.5f / s.sy;
  if (whole && uv.v1 >= 1) uv.v1 = 1 + 0.5f / s.sy;
  if (s.ink) LimitToInk(uv, s);
  if (uv.u0 > uv.u1 || uv.v0 > uv.v1) return;

  Tint tint = Tint::From(job.tint);
  bool turned = Turned(job.toOutput);
  RadialCut cut(job.fillAmount);
  if (tint.IsWhite()) {
    PaintTexturedTinted<NoTint>(target, box, x0, x1, walk, uv, turned, radial, s, tint, cut, hidden);
  } else if (tint.IsUniform()) {
    PaintTexturedTinted<UniformTint>(target, box, x0, x1, walk, uv, turned, radial, s, tint, cut, hidden);
  } else {
    PaintTexturedTinted<ColourTint>(target, box, x0, x1, walk, uv, turned, radial, s, tint, cut, hidden);
  }
}

// ----- solid quads -----

// How much of a pixel at (u, v) a solid quad covers, from its distance to the sides in pixels.
struct EdgeFade {
  UvBox uv;
  float pixelsPerU, pixelsPerV;
  uint32_t Coverage(float u, float v) const {
    float cu = std::clamp(std::min(u - uv.u0, uv.u1 - u) * pixelsPerU + 0.5f, 0.0f, 1.0f);
    float cv = std::clamp(std::min(v - uv.v0, uv.v1 - v) * pixelsPerV + 0.5f, 0.0f, 1.0f);
    return static_cast<uint32_t>(cu * cv * 256 + 0.5f);
  }
};

void BlendRun(uint8_t* dst, int count, uint64_t colour) {
  uint32_t packed = Pack(colour);
  if (Alpha(colour) >= 255) {
    for (int i = 0; i < count; ++i) Store(dst + i * 4, packed);
    return;
  }
  uint32_t keep = 256 - Alpha(colour);
  for (int i = 0; i < count; ++i) Store(dst + i * 4, Pack(colour + Scale(Expand(Load(dst + i * 4)), keep)));
}

void PaintSolid(Image& target, const PixelRect& box, const QuadJob& job, const RowWalk& walk, const UvBox& uv,
                bool radial) {
  uint64_t colour = PremultipliedLanes(job.tint);
  if (Alpha(colour) == 0) return;
  EdgeFade fade{uv, std::hypot(job.toOutput.a, job.toOutput.b), std::hypot(job.toOutput.c, job.toOutput.d)};
  float hu = 0.5f / fade.pixelsPerU, hv = 0.5f / fade.pixelsPerV;
  RadialCut cut(job.fillAmount);
  for (int y = box.y0; y < box.y1; ++y) {
    int first, last;
    if (!walk.Limits(y, uv.u0 - hu, uv.u1 + hu, uv.v0 - hv, uv.v1 + hv).Pixels(box.x0, box.x1, first, last))
      continue;
    int innerFirst = last + 1, innerLast = last;
    if (!radial && !walk.Limits(y, uv.u0 + hu, uv.u1 - hu, uv.v0 + hv, uv.v1 - hv)
                        .Pixels(first, last + 1, innerFirst, innerLast)) {
      innerFirst = last + 1;
      innerLast = last;
    }
    uint8_t* row = target.Row(y);
    float u0 = walk.UAt(y), v0 = walk.VAt(y);
    for (int x = first; x <= last; ++x) {
      if (x == innerFirst) {
        BlendRun(row + x * 4, innerLast - innerFirst + 1, colour);
        x = innerLast;
        continue;
      }
      float u = u0 + walk.du() * x, v = v0 + walk.dv() * x;
      if (radial && !cut.Shows(u, v)) continue;
      uint64_t c = Scale(colour, fade.Coverage(u, v));
      if (Alpha(c) != 0) Store(row + x * 4, Over(c, Load(row + x * 4)));
    }
  }
}

}  // namespace

PixelRect QuadJob::Bounds() const {
  Vector2 corners[4] = {toOutput.Apply({0, 0}), toOutput.Apply({1, 0}), toOutput.Apply({0, 1}),
                        toOutput.Apply({1, 1})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const auto& p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Clamped first so far-off or broken values cannot overflow an int.
  auto toInt = [](float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  return {toInt(std::floor(minX)) - 1, toInt(std::floor(minY)) - 1, toInt(std::ceil(maxX)) + 1,
          toInt(std::ceil(maxY)) + 1};
}

PixelRect QuadJob::Reading(const PixelRect& texels) const {
  if (texture.Empty() || texels.Empty()) return {};
  const Sampler s = SamplerOf(texture, QuadPainter::Lanes::Portable);
  // A sample at texel position p reads texels floor(p) and floor(p) + 1.
  const float u0 = (texels.x0 - 1 - s.ox) / s.sx, u1 = (texels.x1 - s.ox) / s.sx;
  const float v0 = (texels.y0 - 1 - s.oy) / s.sy, v1 = (texels.y1 - s.oy) / s.sy;
  QuadJob part = *this;
  part.toOutput = Affine{u1 - u0, 0, 0, v1 - v0, u0, v0}.Then(toOutput);
  return part.Bounds().Intersect(Bounds());
}

QuadPainter::Lanes QuadPainter::Widest() {
#if defined(__x86_64__)
  static const Lanes widest = __builtin_cpu_supports("avx2") ? Lanes::Avx2 : Lanes::Sse2;
  return widest;
#else
  return Lanes::Portable;
#endif
}

void QuadPainter::Paint(Image& target, const PixelRect& clip, const QuadJob& job) {
  Paint(target, clip, job, Widest());
}

void QuadPainter::Paint(Image& target, const PixelRect& clip, const QuadJob& job, Lanes lanes) {
  Paint(target, clip, clip, job, lanes);
}

void QuadPainter::Paint(Image& target, const PixelRect& clip, const PixelRect& reach, const QuadJob& job,
                        Lanes lanes, const HiddenRows* hidden) {
  float amount = Mathf::Clamp01(job.fillAmount);
  if (job.fillKind != 0 && amount <= 0) return;
  if (!Drawable(job.toOutput)) return;
  const PixelRect laidOut = job.Bounds().Intersect(reach).Intersect({0, 0, target.width, target.height});
  const PixelRect box = laidOut.Intersect(clip);
  if (box.Empty()) return;
  QuadJob clamped = job;
  clamped.fillAmount = amount;
  RowWalk walk{job.toOutput.Inverse()};
  UvBox uv = FilledBox(job.fillKind, amount);
  bool radial = job.fillKind == 3 && amount < 1;
  if (job.texture.Empty()) {
    PaintSolid(target, box, clamped, walk, uv, radial);
  } else {
    PaintTextured(target, box, laidOut.x0, laidOut.x1, clamped, walk, uv, radial, lanes, hidden);
  }
}

void QuadPainter::Composite(Image& target, const Image& source, const PixelRect& clip,
                            const HiddenRows* hidden, const ColumnRun* opaque) {
  const PixelRect box =
      clip.Intersect({0, 0, std::min(target.width, source.width), std::min(target.height, source.height)});
  const bool wide = Widest() == Lanes::Avx2;
  for (int y = box.y0; y < box.y1; ++y) {
    uint8_t* to = target.Row(y);
    const uint8_t* from = source.Row(y);
    auto over = [&](int first, int last) {
      int x = first;
#if defined(__x86_64__)
      if (wide) x += Wide::OverRow(to + x * 4, from + x * 4, last - first + 1);
#endif
      for (; x <= last; ++x) {
        const uint32_t p = Load(from + x * 4);
        if (p != 0) Store(to + x * 4, Over(Expand(p), Load(to + x * 4)));
      }
    };
    const ColumnRun solid = opaque ? opaque[y] : ColumnRun{};
    ShownRuns(hidden ? hidden->At(y) : nullptr, box.x0, box.x1 - 1, [&](int first, int last) {
      // An opaque pixel over anything is itself.
      const int copyFirst = std::max(first, solid.x0), copyLast = std::min(last, solid.x1 - 1);
      if (copyFirst > copyLast) return over(first, last);
      if (first < copyFirst) over(first, copyFirst - 1);
      std::memcpy(to + copyFirst * 4, from + copyFirst * 4,
                  static_cast<size_t>(copyLast - copyFirst + 1) * 4);
      if (copyLast < last) over(copyLast + 1, last);
    });
  }
}

bool QuadPainter::Hides(const QuadJob& job, int y0, int y1, ColumnRun* columns) {
  const TextureView& t = job.texture;
  if (t.Empty() || !t.opaque || !(t.region == Rect{0, 0, 1, 1}) || job.fillKind != 0) return false;
  if (Turned(job.toOutput) || !Drawable(job.toOutput) || Tint::From(job.tint).a != 256) return false;
  const Sampler s = SamplerOf(t, Lanes::Portable);
  const RowWalk walk{job.toOutput.Inverse()};
  const PixelRect bounds = job.Bounds();
  const std::vector<TextureCache::Ink::Row>& opaque = *t.opaque;
  // Texels of slack for where the painter's samples fall: its 16.16 steps drift by up to half a
  // step's rounding each, and the float row start rounds too.
  const float b = walk.du() * s.sx;
  const float slack =
      1.0f / 32 + float(bounds.x1 - bounds.x0 + 2) / 65536 + 1e-6f * (s.sx + s.ox + s.sy + s.oy);
  for (int y = y0; y < y1; ++y) {
    ColumnRun& run = columns[y - y0];
    run = {};
    if (y < bounds.y0 || y >= bounds.y1) continue;
    const float ty = walk.VAt(y) * s.sy + s.oy;
    if (!(ty - slack >= 0) || !(ty + slack + 1 < float(opaque.size()))) continue;
    int first = std::numeric_limits<int>::min(), last = std::numeric_limits<int>::max();
    for (int r = static_cast<int>(std::floor(ty - slack)); r <= static_cast<int>(std::floor(ty + slack)) + 1;
         ++r)
      first = std::max(first, opaque[r].first), last = std::min(last, opaque[r].last);
    // A sample at p reads texels floor(p) and floor(p) + 1.
    const float lo = first + slack, hi = last - slack;
    if (!(lo <= hi)) continue;
    const float a = walk.UAt(y) * s.sx + s.ox;
    auto reads = [&](int x) {
      const float p = a + b * x;
      return p >= lo && p <= hi;
    };
    Span span;
    span.Limit(a, b, lo, hi);
    int x0, x1;
    if (!span.Pixels(bounds.x0, bounds.x1, x0, x1)) continue;
    // The division rounds as well: the ends are checked where they sample.
    while (x0 <= x1 && !reads(x0)) ++x0;
    while (x1 >= x0 && !reads(x1)) --x1;
    if (x0 <= x1) run = {x0, x1 + 1};
  }
  return true;
}

void HiddenRows::Row::Add(ColumnRun run) {
  if (run.Empty()) return;
  ColumnRun kept[maxRuns + 1];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const ColumnRun& r = runs[i];
    if (r.x1 < run.x0 || r.x0 > run.x1) {
      kept[n++] = r;
    } else {
      run = {std::min(run.x0, r.x0), std::max(run.x1, r.x1)};
    }
  }
  int at = n;
  while (at > 0 && kept[at - 1].x0 > run.x0) kept[at] = kept[at - 1], --at;
  kept[at] = run;
  ++n;
  if (n > maxRuns) {
    int narrowest = 0;
    for (int i = 1; i < n; ++i)
      if (kept[i].x1 - kept[i].x0 < kept[narrowest].x1 - kept[narrowest].x0) narrowest = i;
    for (int i = narrowest; i + 1 < n; ++i) kept[i] = kept[i + 1];
    --n;
  }
  std::copy(kept, kept + n, runs);
  count = n;
}

}  // namespace Engine
