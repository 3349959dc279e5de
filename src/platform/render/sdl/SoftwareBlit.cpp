// Tinted, faded row copies with integer arithmetic (vectorised by the compiler).
#include "platform/render/sdl/SoftwareBlit.hpp"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// 0..255 to 0..256, so that a product can be divided by 256 with a shift.
inline uint32_t widen(uint32_t v) { return v + (v >> 7); }

// Red and blue travel together in one multiply, green in another.
inline uint32_t mix(uint32_t src, uint32_t dst, uint32_t a256) {
  uint32_t na = 256 - a256;
  uint32_t rb = (((src & 0xff00ffu) * a256 + (dst & 0xff00ffu) * na) >> 8) & 0xff00ffu;
  uint32_t g = (((src & 0x00ff00u) * a256 + (dst & 0x00ff00u) * na) >> 8) & 0x00ff00u;
  return 0xff000000u | rb | g;
}

inline uint32_t tinted(uint32_t p, uint32_t tr, uint32_t tg, uint32_t tb) {
  return (((p >> 16 & 255u) * tr >> 8) << 16) | (((p >> 8 & 255u) * tg >> 8) << 8) | ((p & 255u) * tb >> 8);
}

// Four pixels at a time with the compilers' portable vector types (SSE, NEON, wasm).
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

// On x86 the hot loops are built twice and picked at run time: AVX2's 32-bit lane
// multiplies are single instructions (SSE2 needs several). Neither build fuses a
// multiply and an add, so both give the same bytes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define METRO_BLIT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define METRO_BLIT_CLONES
#endif

inline Pixels4 tinted4(Pixels4 p, uint32_t tr, uint32_t tg, uint32_t tb) {
  return (((p >> 16 & 255u) * tr >> 8) << 16) | (((p >> 8 & 255u) * tg >> 8) << 8) | ((p & 255u) * tb >> 8);
}

METRO_BLIT_CLONES void blend_row(uint32_t* __restrict d, const uint32_t* __restrict s, int n, SDL_Color t, bool plain) {
  uint32_t tr = widen(t.r), tg = widen(t.g), tb = widen(t.b), ta = widen(t.a);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Pixels4 p, q;
    std::memcpy(&p, s + i, sizeof p);
    Pixels4 alpha = p >> 24;
    if ((alpha[0] | alpha[1] | alpha[2] | alpha[3]) == 0) continue;  // clear corners of a sprite
    std::memcpy(&q, d + i, sizeof q);
    Pixels4 a = alpha * ta >> 8;
    a = a + (a >> 7);
    Pixels4 src = plain ? p : tinted4(p, tr, tg, tb);
    Pixels4 na = 256u - a;
    Pixels4 rb = (((src & 0xff00ffu) * a + (q & 0xff00ffu) * na) >> 8) & 0xff00ffu;
    Pixels4 g = (((src & 0x00ff00u) * a + (q & 0x00ff00u) * na) >> 8) & 0x00ff00u;
    Pixels4 out = 0xff000000u | rb | g;
    std::memcpy(d + i, &out, sizeof out);
  }
  for (; i < n; ++i) {
    uint32_t p = s[i];
    uint32_t a = widen((p >> 24) * ta >> 8);
    if (a == 0) continue;
    d[i] = mix(plain ? p : tinted(p, tr, tg, tb), d[i], a);
  }
}

void copy_row(uint32_t* __restrict d, const uint32_t* __restrict s, int n, SDL_Color t, bool plain) {
  if (plain) {
    for (int i = 0; i < n; ++i) d[i] = s[i] | 0xff000000u;
    return;
  }
  uint32_t tr = widen(t.r), tg = widen(t.g), tb = widen(t.b);
  for (int i = 0; i < n; ++i) d[i] = 0xff000000u | tinted(s[i], tr, tg, tb);
}

// The raster's pixels under one row span of the turned box, a chunk at a time: the
// box-frame positions are stepped serially (the same float sums as always, so the
// output does not change), then filtered and blended eight pixels at a time.
constexpr int kChunk = 64;

// Eight lanes: one AVX2 register, two SSE or NEON ones.
typedef uint32_t Lanes __attribute__((vector_size(32)));
typedef float LaneFloats __attribute__((vector_size(32)));
typedef int32_t LaneInts __attribute__((vector_size(32)));
constexpr int kLanes = 8;

// Eight lanes never cross a call: the AVX2 build passes them in other registers than
// the plain one, so the helpers are inlined in every build, even unoptimised.
#pragma GCC diagnostic ignored "-Wpsabi"

__attribute__((always_inline)) inline Lanes min_lanes(Lanes x, uint32_t c) {
  Lanes over = reinterpret_cast<Lanes>(x > c);
  return (x & ~over) | (over & c);
}

// x / 255 for x in [0, 255 * 255], exactly.
__attribute__((always_inline)) inline Lanes div255_lanes(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

struct TurnedBlit {
  const uint8_t* base;
  int pitch, sw, sh;
  float hx, hy, bx, by, sx, sy, flip_base;
  bool flip_x;
  uint32_t tr, tg, tb, ta;

  uint32_t texel(int x, int y) const {
    if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
    return reinterpret_cast<const uint32_t*>(base + y * pitch)[x];
  }

  void span(uint32_t* d, const float* lx, const float* ly, int n) const;
};

// n pixels at d whose box-frame positions are lx, ly (padded to a multiple of kLanes).
METRO_BLIT_CLONES void TurnedBlit::span(uint32_t* d, const float* lx, const float* ly, int n) const {
  alignas(16) int32_t x0s[kChunk], y0s[kChunk], inside[kChunk];
  alignas(16) uint32_t fxs[kChunk], fys[kChunk], p[4][kChunk], q[kChunk];
  const int padded = (n + kLanes - 1) & ~(kLanes - 1);
  for (int i = 0; i < padded; i += kLanes) {
    LaneFloats x, y;
    std::memcpy(&x, lx + i, sizeof x);
    std::memcpy(&y, ly + i, sizeof y);
    LaneInts in = ~((reinterpret_cast<LaneFloats>(reinterpret_cast<Lanes>(x) & 0x7fffffffu) > bx) |
                 (reinterpret_cast<LaneFloats>(reinterpret_cast<Lanes>(y) & 0x7fffffffu) > by));
    LaneFloats u = (x + hx) * sx - 0.5f, v = (y + hy) * sy - 0.5f;
    if (flip_x) u = flip_base - u;
    // Floor by truncation (u, v > -2 where it matters), as the scalar filter did.
    LaneInts x0 = __builtin_convertvector(u + 2.0f, LaneInts) - 2, y0 = __builtin_convertvector(v + 2.0f, LaneInts) - 2;
    Lanes fx = reinterpret_cast<Lanes>(__builtin_convertvector((u - __builtin_convertvector(x0, LaneFloats)) * 256.0f, LaneInts));
    Lanes fy = reinterpret_cast<Lanes>(__builtin_convertvector((v - __builtin_convertvector(y0, LaneFloats)) * 256.0f, LaneInts));
    fx = min_lanes(fx, 256u);
    fy = min_lanes(fy, 256u);
    std::memcpy(inside + i, &in, sizeof in);
    std::memcpy(x0s + i, &x0, sizeof x0);
    std::memcpy(y0s + i, &y0, sizeof y0);
    std::memcpy(fxs + i, &fx, sizeof fx);
    std::memcpy(fys + i, &fy, sizeof fy);
  }
  for (int i = 0; i < padded; ++i) {
    int x0 = x0s[i], y0 = y0s[i];
    if (!inside[i]) {
      p[0][i] = p[1][i] = p[2][i] = p[3][i] = 0;
    } else if (x0 >= 0 && y0 >= 0 && x0 + 1 < sw && y0 + 1 < sh) {
      const auto* r0 = reinterpret_cast<const uint32_t*>(base + y0 * pitch) + x0;
      const auto* r1 = reinterpret_cast<const uint32_t*>(base + (y0 + 1) * pitch) + x0;
      p[0][i] = r0[0], p[1][i] = r0[1], p[2][i] = r1[0], p[3][i] = r1[1];
    } else {
      p[0][i] = texel(x0, y0), p[1][i] = texel(x0 + 1, y0), p[2][i] = texel(x0, y0 + 1),
      p[3][i] = texel(x0 + 1, y0 + 1);
    }
  }
  std::memcpy(q, d, sizeof(uint32_t) * static_cast<size_t>(n));
  for (int i = n; i < padded; ++i) q[i] = 0;
  for (int i = 0; i < padded; i += kLanes) {
    Lanes fx, fy, px[4], dst;
    std::memcpy(&fx, fxs + i, sizeof fx);
    std::memcpy(&fy, fys + i, sizeof fy);
    for (int k = 0; k < 4; ++k) std::memcpy(&px[k], p[k] + i, sizeof px[k]);
    std::memcpy(&dst, q + i, sizeof dst);
    Lanes any = (px[0] | px[1] | px[2] | px[3]) >> 24;
    if (((any[0] | any[1] | any[2] | any[3]) | (any[4] | any[5] | any[6] | any[7])) == 0) continue;  // all clear
    // Bilinear on premultiplied colour (clear neighbours leave no dark fringe), in
    // fixed point: weights sum to about 256.
    const Lanes w[4] = {(256u - fx) * (256u - fy) >> 8, fx * (256u - fy) >> 8, (256u - fx) * fy >> 8, fx * fy >> 8};
    Lanes acc_a = {0, 0, 0, 0, 0, 0, 0, 0}, acc_r = acc_a, acc_g = acc_a, acc_b = acc_a;
    for (int k = 0; k < 4; ++k) {
      Lanes aw = (px[k] >> 24) * w[k];
      acc_a += aw;
      acc_r += (px[k] >> 16 & 255u) * aw;
      acc_g += (px[k] >> 8 & 255u) * aw;
      acc_b += (px[k] & 255u) * aw;
    }
    Lanes a = min_lanes(acc_a >> 8, 255u) * ta >> 8;
    Lanes keep = 255u - a;
    Lanes r = min_lanes(((min_lanes(div255_lanes(acc_r >> 8), 255u) * tr >> 8) * ta >> 8) + div255_lanes((dst >> 16 & 255u) * keep), 255u);
    Lanes g = min_lanes(((min_lanes(div255_lanes(acc_g >> 8), 255u) * tg >> 8) * ta >> 8) + div255_lanes((dst >> 8 & 255u) * keep), 255u);
    Lanes b = min_lanes(((min_lanes(div255_lanes(acc_b >> 8), 255u) * tb >> 8) * ta >> 8) + div255_lanes((dst & 255u) * keep), 255u);
    Lanes blended = 0xff000000u | r << 16 | g << 8 | b;
    Lanes clear = reinterpret_cast<Lanes>(a == 0u);  // left as it was
    Lanes out = (dst & clear) | (blended & ~clear);
    std::memcpy(q + i, &out, sizeof out);
  }
  std::memcpy(d, q, sizeof(uint32_t) * static_cast<size_t>(n));
}

// The steps j (1-based, lx = l0 + j * step) where |lx| stays within bound, widened by
// slack; [lo, hi] as doubles, empty when lo > hi.
void steps_within(double l0, double step, double bound, double& lo, double& hi) {
  if (step == 0) {
    if (std::fabs(l0) > bound) lo = 1, hi = 0;
    return;
  }
  double a = (-bound - l0) / step, b = (bound - l0) / step;
  lo = std::max(lo, std::min(a, b));
  hi = std::min(hi, std::max(a, b));
}

}  // namespace

void blit_tinted(SDL_Surface* dst, const SDL_Surface* src, int x, int y, const SDL_Rect& clip, SDL_Color tint,
                 bool blend) {
  SDL_Rect bounds{0, 0, dst->w, dst->h}, area{x, y, src->w, src->h}, c{}, out{};
  if (!SDL_IntersectRect(&bounds, &clip, &c) || !SDL_IntersectRect(&area, &c, &out)) return;
  bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
  for (int row = out.y; row < out.y + out.h; ++row) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch) + out.x;
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (row - y) * src->pitch) +
                    (out.x - x);
    if (blend) {
      blend_row(d, s, out.w, tint, plain);
    } else {
      copy_row(d, s, out.w, tint, plain);
    }
  }
}

void blit_transformed(SDL_Surface* dst, const SDL_Surface* src, float center_x, float center_y, float width,
                      float height, float angle_deg, bool flip_x, const SDL_Rect& clip, SDL_Color tint) {
  if (width < 0.5f || height < 0.5f || src->w <= 0 || src->h <= 0) return;
  float r = angle_deg * 3.14159265358979f / 180.0f, cs = std::cos(r), sn = std::sin(r);
  // Screen-space bounds of the turned box.
  float hx = width / 2, hy = height / 2;
  float ex = std::fabs(hx * cs) + std::fabs(hy * sn), ey = std::fabs(hx * sn) + std::fabs(hy * cs);
  SDL_Rect bounds{0, 0, dst->w, dst->h}, c{}, out{};
  SDL_Rect box{static_cast<int>(std::floor(center_x - ex)), static_cast<int>(std::floor(center_y - ey)), 0, 0};
  box.w = static_cast<int>(std::ceil(center_x + ex)) - box.x;
  box.h = static_cast<int>(std::ceil(center_y + ey)) - box.y;
  if (!SDL_IntersectRect(&bounds, &clip, &c) || !SDL_IntersectRect(&box, &c, &out)) return;

  const float sx = static_cast<float>(src->w) / width, sy = static_cast<float>(src->h) / height;
  const TurnedBlit blit{static_cast<const uint8_t*>(src->pixels), src->pitch, src->w, src->h, hx, hy, hx + 1, hy + 1,
                        sx, sy, static_cast<float>(src->w) - 1, flip_x, widen(tint.r), widen(tint.g), widen(tint.b),
                        widen(tint.a)};
  alignas(16) float lxs[kChunk], lys[kChunk];
  for (int y = out.y; y < out.y + out.h; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + out.x;
    float ry = static_cast<float>(y) + 0.5f - center_y;
    float rx0 = static_cast<float>(out.x) + 0.5f - center_x;
    // Into the box's own frame (turned back), stepping along the row.
    float lx = rx0 * cs + ry * sn - cs, ly = -rx0 * sn + ry * cs + sn;
    // The pixels the box covers, from the exact line; the slack covers what the float
    // steps can drift, and each pixel in the span is still tested as before.
    const double slack =
        static_cast<double>(out.w) * (std::fabs(lx) + std::fabs(ly) + 2.0 * out.w + hx + hy + 4) * 0x1p-23;
    double lo = 1, hi = out.w;
    steps_within(lx, cs, static_cast<double>(blit.bx) + slack, lo, hi);
    steps_within(ly, -static_cast<double>(sn), static_cast<double>(blit.by) + slack, lo, hi);
    if (lo > hi) continue;
    int first = std::max(0, static_cast<int>(std::ceil(lo)) - 2), last = std::min(out.w - 1, static_cast<int>(hi));
    for (int k = 0; k < first; ++k) {
      lx += cs;
      ly -= sn;
    }
    for (int k = first; k <= last; k += kChunk) {
      int n = std::min(kChunk, last + 1 - k);
      for (int i = 0; i < n; ++i) {
        lx += cs;
        ly -= sn;
        lxs[i] = lx;
        lys[i] = ly;
      }
      for (int i = n; i < kChunk; ++i) lxs[i] = blit.bx + 1, lys[i] = 0;  // outside: left alone
      blit.span(d + k, lxs, lys, n);
    }
  }
}

}  // namespace platform
