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

// The raster's pixels under the row spans of the turned box. Each row's box-frame
// positions are stepped serially, the same float sums as always so the output does not
// change, but eight rows at once, a row a lane; then filtered and blended eight pixels
// at a time.
constexpr int kChunk = 64;

// Eight lanes: one AVX2 register, two SSE or NEON ones.
typedef uint32_t Lanes __attribute__((vector_size(32)));
typedef float LaneFloats __attribute__((vector_size(32)));
typedef int32_t LaneInts __attribute__((vector_size(32)));
typedef uint64_t LanePairs __attribute__((vector_size(32)));
typedef uint16_t Halves __attribute__((vector_size(32)));
constexpr int kLanes = 8;

#if defined(__clang__)
#define METRO_SHUFFLE(a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#else
#define METRO_SHUFFLE(a, b, ...) __builtin_shuffle(a, b, LaneInts{__VA_ARGS__})
#endif

// Eight lanes never cross a call: the AVX2 build passes them in other registers than
// the plain one, so the helpers are inlined in every build, even unoptimised.
#pragma GCC diagnostic ignored "-Wpsabi"

__attribute__((always_inline)) inline Lanes min_lanes(Lanes x, uint32_t c) {
#if defined(__clang__)
  return __builtin_elementwise_min(x, Lanes{} + c);
#else
  return x < c ? x : Lanes{} + c;
#endif
}

__attribute__((always_inline)) inline LaneInts min_ints(LaneInts x, int c) {
#if defined(__clang__)
  return __builtin_elementwise_min(x, LaneInts{} + c);
#else
  return x < c ? x : LaneInts{} + c;
#endif
}

__attribute__((always_inline)) inline LaneInts max_ints(LaneInts x, int c) {
#if defined(__clang__)
  return __builtin_elementwise_max(x, LaneInts{} + c);
#else
  return x > c ? x : LaneInts{} + c;
#endif
}

// Whether any lane is not zero: halves folded onto each other.
__attribute__((always_inline)) inline bool any_lanes(Lanes v) {
  v |= METRO_SHUFFLE(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v |= METRO_SHUFFLE(v, v, 2, 3, 0, 1, 2, 3, 0, 1);
  return (v[0] | v[1]) != 0;
}

__attribute__((always_inline)) inline Halves min_halves(Halves x, uint16_t c) {
#if defined(__clang__)
  return __builtin_elementwise_min(x, Halves{} + c);
#else
  return x < c ? x : Halves{} + c;
#endif
}

// x / 255 for x in [0, 255 * 255], exactly, in each half of a lane.
__attribute__((always_inline)) inline Halves div255_halves(Halves x) { return (x + 1 + (x >> 8)) >> 8; }

// v where the mask m is set, else 0.
__attribute__((always_inline)) inline Lanes pick(LaneInts m, Lanes v) { return reinterpret_cast<Lanes>(m) & v; }

// x / 255 for x in [0, 255 * 255], exactly.
__attribute__((always_inline)) inline Lanes div255_lanes(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

// c[j] holds column j of eight rows (a row a lane); rows[r] gets row r's eight columns.
__attribute__((always_inline)) inline void transpose(const LaneFloats c[kLanes], float* rows, int stride) {
  LaneFloats t[kLanes], u[kLanes];
  for (int i = 0; i < kLanes; i += 2) {
    t[i] = METRO_SHUFFLE(c[i], c[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
    t[i + 1] = METRO_SHUFFLE(c[i], c[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
  }
  for (int i = 0; i < kLanes; i += 4) {
    u[i] = METRO_SHUFFLE(t[i], t[i + 2], 0, 1, 8, 9, 4, 5, 12, 13);
    u[i + 1] = METRO_SHUFFLE(t[i], t[i + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    u[i + 2] = METRO_SHUFFLE(t[i + 1], t[i + 3], 0, 1, 8, 9, 4, 5, 12, 13);
    u[i + 3] = METRO_SHUFFLE(t[i + 1], t[i + 3], 2, 3, 10, 11, 6, 7, 14, 15);
  }
  for (int r = 0; r < 4; ++r) {
    LaneFloats lo = METRO_SHUFFLE(u[r], u[r + 4], 0, 1, 2, 3, 8, 9, 10, 11);
    LaneFloats hi = METRO_SHUFFLE(u[r], u[r + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    std::memcpy(rows + r * stride, &lo, sizeof lo);
    std::memcpy(rows + (r + 4) * stride, &hi, sizeof hi);
  }
}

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

  // Every pixel of the box inside `out` (output pixels).
  void draw(SDL_Surface* dst, const SDL_Rect& out, float cs, float sn, float center_x, float center_y) const;

  template <bool kPlain>
  void span(uint32_t* d, const float* lx, const float* ly, int n) const;
};

// n pixels at d whose box-frame positions are lx, ly (readable to a multiple of kLanes).
// kPlain: the tint is white and opaque, so it changes nothing.
template <bool kPlain>
__attribute__((always_inline)) inline void TurnedBlit::span(uint32_t* d, const float* lx, const float* ly,
                                                            int n) const {
  const LaneInts lane = {0, 1, 2, 3, 4, 5, 6, 7};
  const bool pairs = sw >= 2 && sh >= 2;  // two neighbours side by side in one load
  for (int i = 0; i < n; i += kLanes) {
    const int m = std::min(kLanes, n - i);
    LaneFloats x, y;
    std::memcpy(&x, lx + i, sizeof x);
    std::memcpy(&y, ly + i, sizeof y);
    LaneInts in = ~((reinterpret_cast<LaneFloats>(reinterpret_cast<Lanes>(x) & 0x7fffffffu) > bx) |
                    (reinterpret_cast<LaneFloats>(reinterpret_cast<Lanes>(y) & 0x7fffffffu) > by)) &
                  (lane < m);
    if (!any_lanes(reinterpret_cast<Lanes>(in))) continue;
    LaneFloats u = (x + hx) * sx - 0.5f, v = (y + hy) * sy - 0.5f;
    if (flip_x) u = flip_base - u;
    // Floor by truncation (u, v > -2 where it matters), as the scalar filter did.
    LaneInts x0 = __builtin_convertvector(u + 2.0f, LaneInts) - 2, y0 = __builtin_convertvector(v + 2.0f, LaneInts) - 2;
    Lanes fx = reinterpret_cast<Lanes>(
        __builtin_convertvector((u - __builtin_convertvector(x0, LaneFloats)) * 256.0f, LaneInts));
    Lanes fy = reinterpret_cast<Lanes>(
        __builtin_convertvector((v - __builtin_convertvector(y0, LaneFloats)) * 256.0f, LaneInts));
    fx = min_lanes(fx, 256u);
    fy = min_lanes(fy, 256u);
    Lanes px[4];
    if (pairs) {
      // Two loads of two texels a lane, at the nearest place inside the raster: where
      // the four texels are all inside, that is theirs; elsewhere each texel is picked
      // from what was loaded, or clear. Lanes not drawn read the first texels.
      LaneInts cx = min_ints(max_ints(x0, 0), sw - 2), cy = min_ints(max_ints(y0, 0), sh - 2);
      LaneInts at = (cy * pitch + cx * 4) & in;
      alignas(32) uint64_t top[kLanes], bottom[kLanes];
      for (int k = 0; k < kLanes; ++k) {
        std::memcpy(&top[k], base + at[k], 8);
        std::memcpy(&bottom[k], base + at[k] + pitch, 8);
      }
      LanePairs t0, t1, b0, b1;
      std::memcpy(&t0, top, sizeof t0);
      std::memcpy(&t1, top + 4, sizeof t1);
      std::memcpy(&b0, bottom, sizeof b0);
      std::memcpy(&b1, bottom + 4, sizeof b1);
      Lanes tl = reinterpret_cast<Lanes>(t0), th = reinterpret_cast<Lanes>(t1);
      Lanes bl = reinterpret_cast<Lanes>(b0), bh = reinterpret_cast<Lanes>(b1);
      // The texels left and right in the row loaded first (y = cy) and second.
      Lanes t_left = METRO_SHUFFLE(tl, th, 0, 2, 4, 6, 8, 10, 12, 14),
            t_right = METRO_SHUFFLE(tl, th, 1, 3, 5, 7, 9, 11, 13, 15);
      Lanes b_left = METRO_SHUFFLE(bl, bh, 0, 2, 4, 6, 8, 10, 12, 14),
            b_right = METRO_SHUFFLE(bl, bh, 1, 3, 5, 7, 9, 11, 13, 15);
      LaneInts dx = x0 - cx, dy = y0 - cy;
      LaneInts odd = in & ((dx | dy) != 0);
      if (!any_lanes(reinterpret_cast<Lanes>(odd))) {
        Lanes keep = reinterpret_cast<Lanes>(in);
        px[0] = t_left & keep, px[1] = t_right & keep, px[2] = b_left & keep, px[3] = b_right & keep;
      } else {
        // Rows y0 and y0 + 1 from the two loaded (cy, cy + 1), then columns x0, x0 + 1.
        LaneInts y_first = in & (dy == 0), y_second = in & (dy == 1), y_before = in & (dy == -1);
        Lanes upper_left = pick(y_first, t_left) | pick(y_second, b_left);
        Lanes upper_right = pick(y_first, t_right) | pick(y_second, b_right);
        Lanes lower_left = pick(y_first, b_left) | pick(y_before, t_left);
        Lanes lower_right = pick(y_first, b_right) | pick(y_before, t_right);
        LaneInts x_first = dx == 0, x_second = dx == 1, x_before = dx == -1;
        px[0] = pick(x_first, upper_left) | pick(x_second, upper_right);
        px[1] = pick(x_first, upper_right) | pick(x_before, upper_left);
        px[2] = pick(x_first, lower_left) | pick(x_second, lower_right);
        px[3] = pick(x_first, lower_right) | pick(x_before, lower_left);
      }
    } else {
      for (int k = 0; k < kLanes; ++k) {
        if (!in[k]) {
          px[0][k] = px[1][k] = px[2][k] = px[3][k] = 0;
        } else {
          int a = x0[k], b = y0[k];
          px[0][k] = texel(a, b), px[1][k] = texel(a + 1, b), px[2][k] = texel(a, b + 1),
          px[3][k] = texel(a + 1, b + 1);
        }
      }
    }
    if (!any_lanes((px[0] | px[1] | px[2] | px[3]) >> 24)) continue;  // all clear
    Lanes dst;
    if (m == kLanes) {
      std::memcpy(&dst, d + i, sizeof dst);
    } else {
      dst = Lanes{};
      for (int k = 0; k < m; ++k) dst[k] = d[i + k];
    }
    // Bilinear on premultiplied colour (clear neighbours leave no dark fringe), in
    // fixed point: weights sum to about 256.
    // (256 - fx) * (256 - fy) and the rest, from the one product fx * fy.
    const Lanes both = fx * fy;
    const Lanes w[4] = {(65536u + both - ((fx + fy) << 8)) >> 8, ((fx << 8) - both) >> 8, ((fy << 8) - both) >> 8,
                        both >> 8};
    Lanes acc_a = {0, 0, 0, 0, 0, 0, 0, 0}, acc_r = acc_a, acc_g = acc_a, acc_b = acc_a;
    for (int k = 0; k < 4; ++k) {
      Lanes aw = (px[k] >> 24) * w[k];
      acc_a += aw;
      acc_r += (px[k] >> 16 & 255u) * aw;
      acc_g += (px[k] >> 8 & 255u) * aw;
      acc_b += (px[k] & 255u) * aw;
    }
    // The weights sum to at most 256, so acc_a >> 8 is at most 255 and a colour's sum
    // at most 255 * 255 before the division: the plain filter's caps at 255 never bite.
    // A tint of 256 (white, opaque) multiplies and shifts back to the same value.
    Lanes a = acc_a >> 8;
    if (!kPlain) a = a * ta >> 8;
    Lanes keep = 255u - a;
    // Red and blue side by side in a lane's two halves, where the pixel holds them: no
    // value below passes 16 bits (the largest is 255 * 256), so the halves keep apart.
    Halves rb = reinterpret_cast<Halves>((acc_r >> 8) << 16 | acc_b >> 8);
    rb = div255_halves(rb);
    Lanes cg = div255_lanes(acc_g >> 8);
    if (!kPlain) {
      const Halves t_rb = reinterpret_cast<Halves>(Lanes{} + (tr << 16 | tb));
      const Halves t_a = reinterpret_cast<Halves>(Lanes{} + (ta << 16 | ta));
      rb = (rb * t_rb >> 8) * t_a >> 8;
      cg = (cg * tg >> 8) * ta >> 8;
    }
    Halves dst_rb = reinterpret_cast<Halves>(dst & 0xff00ffu) * reinterpret_cast<Halves>(keep << 16 | keep);
    rb = min_halves(rb + div255_halves(dst_rb), 255);
    Lanes g = min_lanes(cg + div255_lanes((dst >> 8 & 255u) * keep), 255u);
    Lanes blended = 0xff000000u | reinterpret_cast<Lanes>(rb) | g << 8;
    Lanes clear = reinterpret_cast<Lanes>(a == 0u);  // left as it was
    Lanes out = (dst & clear) | (blended & ~clear);
    if (m == kLanes) {
      std::memcpy(d + i, &out, sizeof out);
    } else {
      for (int k = 0; k < m; ++k) d[i + k] = out[k];
    }
  }
}

// Eight rows' positions, a row a lane, stepped on by eight pixels: columns [j, j + 8)
// of rows[r * stride] (x) and of rows[(r + kLanes) * stride] (y).
__attribute__((always_inline)) inline void step_rows(LaneFloats& lx, LaneFloats& ly, float cs, float sn, float* rows,
                                                     int stride, int j) {
  LaneFloats cx[kLanes], cy[kLanes];
  for (int k = 0; k < kLanes; ++k) {
    lx += cs;
    ly -= sn;
    cx[k] = lx;
    cy[k] = ly;
  }
  transpose(cx, rows + j, stride);
  transpose(cy, rows + kLanes * stride + j, stride);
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

METRO_BLIT_CLONES void TurnedBlit::draw(SDL_Surface* dst, const SDL_Rect& out, float cs, float sn, float center_x,
                                        float center_y) const {
  const bool plain = tr == 256 && tg == 256 && tb == 256 && ta == 256;
  // Positions of eight rows (x, then y), a chunk of columns at a time, with room for a
  // span's last lanes to read past its end.
  constexpr int kStride = kChunk + kLanes;
  alignas(32) float rows[2 * kLanes * kStride];
  for (int y0 = out.y; y0 < out.y + out.h; y0 += kLanes) {
    LaneFloats lx{}, ly{};
    int first[kLanes], last[kLanes], end = 0;
    for (int k = 0; k < kLanes; ++k) {
      first[k] = 0, last[k] = -1;
      int y = y0 + k;
      if (y >= out.y + out.h) continue;
      float ry = static_cast<float>(y) + 0.5f - center_y;
      float rx0 = static_cast<float>(out.x) + 0.5f - center_x;
      // Into the box's own frame (turned back), stepping along the row.
      float x = rx0 * cs + ry * sn - cs, z = -rx0 * sn + ry * cs + sn;
      lx[k] = x, ly[k] = z;
      // The pixels the box covers, from the exact line; the slack covers what the float
      // steps can drift, and each pixel in the span is still tested as before.
      const double slack =
          static_cast<double>(out.w) * (std::fabs(x) + std::fabs(z) + 2.0 * out.w + hx + hy + 4) * 0x1p-23;
      double lo = 1, hi = out.w;
      steps_within(x, cs, static_cast<double>(bx) + slack, lo, hi);
      steps_within(z, -static_cast<double>(sn), static_cast<double>(by) + slack, lo, hi);
      if (lo > hi) continue;
      first[k] = std::max(0, static_cast<int>(std::ceil(lo)) - 2), last[k] = std::min(out.w - 1, static_cast<int>(hi));
      end = std::max(end, last[k] + 1);
    }
    for (int c = 0; c < end; c += kChunk) {
      int n = std::min(kChunk, end - c);
      int j = 0;
      for (; j < n; j += kLanes) step_rows(lx, ly, cs, sn, rows, kStride, j);
      // What a span's last lanes read past the stepped columns: outside, left alone.
      for (int r = 0; r < 2 * kLanes; ++r) std::fill_n(rows + r * kStride + j, kLanes, bx + 1);
      for (int k = 0; k < kLanes; ++k) {
        int a = std::max(first[k], c), b = std::min(last[k], c + n - 1);
        if (a > b) continue;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (y0 + k) * dst->pitch) + out.x;
        const float *xs = rows + k * kStride + (a - c), *ys = rows + (k + kLanes) * kStride + (a - c);
        if (plain) {
          span<true>(d + a, xs, ys, b - a + 1);
        } else {
          span<false>(d + a, xs, ys, b - a + 1);
        }
      }
    }
  }
}

}  // namespace

void blit_tinted(SDL_Surface* dst, const SDL_Surface* src, int x, int y, const SDL_Rect& clip, SDL_Color tint,
                 bool blend) {
  SDL_Rect bounds{0, 0, dst->w, dst->h}, area{x, y, src->w, src->h}, c{}, out{};
  if (!SDL_IntersectRect(&bounds, &clip, &c) || !SDL_IntersectRect(&area, &c, &out)) return;
  bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
  for (int row = out.y; row < out.y + out.h; ++row) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch) + out.x;
    const auto* s =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (row - y) * src->pitch) +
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
  const TurnedBlit blit{static_cast<const uint8_t*>(src->pixels),
                        src->pitch,
                        src->w,
                        src->h,
                        hx,
                        hy,
                        hx + 1,
                        hy + 1,
                        sx,
                        sy,
                        static_cast<float>(src->w) - 1,
                        flip_x,
                        widen(tint.r),
                        widen(tint.g),
                        widen(tint.b),
                        widen(tint.a)};
  blit.draw(dst, out, cs, sn, center_x, center_y);
}

}  // namespace platform
