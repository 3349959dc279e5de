// Tinted, faded row copies with integer arithmetic (vectorised by the compiler).
#include "platform/render/sdl/SoftwareBlit.hpp"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// x / 255 for x in [0, 255 * 255], exactly.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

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

inline Pixels4 tinted4(Pixels4 p, uint32_t tr, uint32_t tg, uint32_t tb) {
  return (((p >> 16 & 255u) * tr >> 8) << 16) | (((p >> 8 & 255u) * tg >> 8) << 8) | ((p & 255u) * tb >> 8);
}

void blend_row(uint32_t* __restrict d, const uint32_t* __restrict s, int n, SDL_Color t, bool plain) {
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
  const uint32_t tr = widen(tint.r), tg = widen(tint.g), tb = widen(tint.b), ta = widen(tint.a);
  const int sw = src->w, sh = src->h;
  const auto* base = static_cast<const uint8_t*>(src->pixels);
  auto texel = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
    return reinterpret_cast<const uint32_t*>(base + y * src->pitch)[x];
  };
  for (int y = out.y; y < out.y + out.h; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
    float ry = static_cast<float>(y) + 0.5f - center_y;
    float rx0 = static_cast<float>(out.x) + 0.5f - center_x;
    // Into the box's own frame (turned back), stepping along the row.
    float lx = rx0 * cs + ry * sn - cs, ly = -rx0 * sn + ry * cs + sn;
    for (int x = out.x; x < out.x + out.w; ++x) {
      lx += cs;
      ly -= sn;
      if (std::fabs(lx) > hx + 1 || std::fabs(ly) > hy + 1) continue;
      float u = (lx + hx) * sx - 0.5f, v = (ly + hy) * sy - 0.5f;
      if (flip_x) u = static_cast<float>(sw) - 1 - u;
      // Floor without a library call (u, v > -2 here): truncation of a positive number.
      int x0 = static_cast<int>(u + 2.0f) - 2, y0 = static_cast<int>(v + 2.0f) - 2;
      uint32_t p00, p10, p01, p11;
      if (x0 >= 0 && y0 >= 0 && x0 + 1 < sw && y0 + 1 < sh) {
        const auto* r0 = reinterpret_cast<const uint32_t*>(base + y0 * src->pitch) + x0;
        const auto* r1 = reinterpret_cast<const uint32_t*>(base + (y0 + 1) * src->pitch) + x0;
        p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
      } else {
        p00 = texel(x0, y0), p10 = texel(x0 + 1, y0), p01 = texel(x0, y0 + 1), p11 = texel(x0 + 1, y0 + 1);
      }
      if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;  // all clear
      // Bilinear on premultiplied colour (clear neighbours leave no dark fringe), in
      // fixed point: weights sum to about 256.
      auto fx = static_cast<uint32_t>((u - static_cast<float>(x0)) * 256.0f);
      auto fy = static_cast<uint32_t>((v - static_cast<float>(y0)) * 256.0f);
      fx = std::min(fx, 256u);
      fy = std::min(fy, 256u);
      const uint32_t w[4] = {(256 - fx) * (256 - fy) >> 8, fx * (256 - fy) >> 8, (256 - fx) * fy >> 8, fx * fy >> 8};
      const uint32_t px[4] = {p00, p10, p01, p11};
      uint32_t acc_a = 0, acc_r = 0, acc_g = 0, acc_b = 0;
      for (int k = 0; k < 4; ++k) {
        uint32_t aw = (px[k] >> 24) * w[k];
        acc_a += aw;
        acc_r += (px[k] >> 16 & 255u) * aw;
        acc_g += (px[k] >> 8 & 255u) * aw;
        acc_b += (px[k] & 255u) * aw;
      }
      uint32_t a = std::min(acc_a >> 8, 255u) * ta >> 8;
      if (a == 0) continue;
      auto premult = [&](uint32_t acc, uint32_t t) { return (std::min(div255(acc >> 8), 255u) * t >> 8) * ta >> 8; };
      uint32_t q = d[x], keep = 255 - a;
      uint32_t r = std::min(premult(acc_r, tr) + div255((q >> 16 & 255u) * keep), 255u);
      uint32_t g = std::min(premult(acc_g, tg) + div255((q >> 8 & 255u) * keep), 255u);
      uint32_t b = std::min(premult(acc_b, tb) + div255((q & 255u) * keep), 255u);
      d[x] = 0xff000000u | r << 16 | g << 8 | b;
    }
  }
}

}  // namespace platform
