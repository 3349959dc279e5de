// The turned blit against the plain filter it replaced, which stays here as the
// definition of its bytes: every pixel of the surface must match, at angles whose
// edges fall between pixels, with flips, tints, fades, clips and boxes reaching past
// the surface. A blit cut into bands of rows (as the software renderer's threads draw)
// must give the bytes of the whole one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/render/sdl/SoftwareBlit.hpp"

using namespace platform;

namespace {

// Whole-number x / 255 rounded down, without a division: exact from 0 up to 255 * 255, the largest
// product of two bytes. 254 gives 0, 255 gives 1 and 65025 gives 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
// Stretches 0..255 to 0..256, so that a multiply followed by >> 8 leaves a value unchanged at full
// strength. 255 becomes 256, 200 becomes 201 and 0 stays 0.
inline uint32_t widen(uint32_t v) { return v + (v >> 7); }

// One pixel at a time over the whole bounding box.
void reference_turned(SDL_Surface* dst, const SDL_Surface* src, float center_x, float center_y, float width,
                      float height, float angle_deg, bool flip_x, const SDL_Rect& clip, SDL_Color tint) {
  // Must come before the divisions by width and height below. A box thinner than half a pixel, or
  // an empty source, leaves the surface untouched.
  if (width < 0.5f || height < 0.5f || src->w <= 0 || src->h <= 0) return;
  // Screen y grows downwards, so a positive angle turns the box clockwise.
  float r = angle_deg * 3.14159265358979f / 180.0f, cs = std::cos(r), sn = std::sin(r);
  // Screen-space bounds of the turned box.
  float hx = width / 2, hy = height / 2;
  // Half the width and height of the upright box that encloses the turned one. A 90x40 box at 45
  // degrees gives (45 + 20) * 0.707, about 45.96, both ways; around x = 161 that rounds outwards
  // to columns 115 up to 207.
  float ex = std::fabs(hx * cs) + std::fabs(hy * sn), ey = std::fabs(hx * sn) + std::fabs(hy * cs);
  SDL_Rect bounds{0, 0, dst->w, dst->h}, c{}, out{};
  SDL_Rect box{static_cast<int>(std::floor(center_x - ex)), static_cast<int>(std::floor(center_y - ey)), 0, 0};
  box.w = static_cast<int>(std::ceil(center_x + ex)) - box.x;
  box.h = static_cast<int>(std::ceil(center_y + ey)) - box.y;
  // After this, out lies inside the box, the clip and the surface, so the row loop can write
  // through raw pointers without further checks. An empty overlap ends the blit.
  if (!SDL_IntersectRect(&bounds, &clip, &c) || !SDL_IntersectRect(&box, &c, &out)) return;

  // Source texels per surface pixel along each side of the box: above 1 the raster is shrunk,
  // below 1 enlarged.
  const float sx = static_cast<float>(src->w) / width, sy = static_cast<float>(src->h) / height;
  const uint32_t tr = widen(tint.r), tg = widen(tint.g), tb = widen(tint.b), ta = widen(tint.a);
  const int sw = src->w, sh = src->h;
  const auto* base = static_cast<const uint8_t*>(src->pixels);
  // Anything outside the raster reads as clear, so the filter fades the picture's border instead
  // of repeating its last texel.
  auto texel = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
    return reinterpret_cast<const uint32_t*>(base + y * src->pitch)[x];
  };
  // Each row computes its start afresh and carries nothing over from the row above, so cutting the
  // clip into bands of rows cannot change the result. Along a row the position is a running float
  // sum from out.x, so a different left edge could round differently.
  for (int y = out.y; y < out.y + out.h; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
    float ry = static_cast<float>(y) + 0.5f - center_y;
    float rx0 = static_cast<float>(out.x) + 0.5f - center_x;
    // Into the box's own frame (turned back), stepping along the row.
    float lx = rx0 * cs + ry * sn - cs, ly = -rx0 * sn + ry * cs + sn;
    for (int x = out.x; x < out.x + out.w; ++x) {
      // The step comes before the test, so skipped pixels still advance the position; that is why
      // lx and ly start one step early.
      lx += cs;
      ly -= sn;
      // One pixel of margin is kept around the box, because a pixel centre just outside it can
      // still blend with a border texel.
      if (std::fabs(lx) > hx + 1 || std::fabs(ly) > hy + 1) continue;
      // Whole u and v fall on texel centres. With a 64-wide raster in an upright 64-wide box
      // around x = 160, column 128 has lx = -31.5 and so u = 0: texel 0 alone, unblended.
      float u = (lx + hx) * sx - 0.5f, v = (ly + hy) * sy - 0.5f;
      if (flip_x) u = static_cast<float>(sw) - 1 - u;
      // Floor without a library call (u, v > -2 here): truncation of a positive number.
      int x0 = static_cast<int>(u + 2.0f) - 2, y0 = static_cast<int>(v + 2.0f) - 2;
      uint32_t p00, p10, p01, p11;
      // The common case, with all four neighbours inside, reads them directly. Borders go through
      // texel(), as does every pixel of a raster one texel wide or high.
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
      // Each weight is rounded down, so the sum may fall a little short of 256: fx = fy = 128
      // gives four times 64, but fx = fy = 1 gives 254, 0, 0, 0. The order of operations here
      // decides the bytes.
      const uint32_t w[4] = {(256 - fx) * (256 - fy) >> 8, fx * (256 - fy) >> 8, (256 - fx) * fy >> 8, fx * fy >> 8};
      const uint32_t px[4] = {p00, p10, p01, p11};
      uint32_t acc_a = 0, acc_r = 0, acc_g = 0, acc_b = 0;
      for (int k = 0; k < 4; ++k) {
        // Colour counts in proportion to its texel's alpha, so a clear texel adds none. The
        // largest sum, about 255 * 255 * 256, fits in 32 bits.
        uint32_t aw = (px[k] >> 24) * w[k];
        acc_a += aw;
        acc_r += (px[k] >> 16 & 255u) * aw;
        acc_g += (px[k] >> 8 & 255u) * aw;
        acc_b += (px[k] & 255u) * aw;
      }
      // An opaque sample under tint alpha 170 (widened to 171) gives 255 * 171 >> 8 = 170.
      uint32_t a = std::min(acc_a >> 8, 255u) * ta >> 8;
      if (a == 0) continue;
      // Brings the sum back to 0..255, then applies the tint's channel and its alpha, since the
      // blend below adds this colour without multiplying by a again. Full green under tint 200 and
      // alpha 170 goes 255, 200, 133.
      auto premult = [&](uint32_t acc, uint32_t t) { return (std::min(div255(acc >> 8), 255u) * t >> 8) * ta >> 8; };
      uint32_t q = d[x], keep = 255 - a;
      uint32_t r = std::min(premult(acc_r, tr) + div255((q >> 16 & 255u) * keep), 255u);
      uint32_t g = std::min(premult(acc_g, tg) + div255((q >> 8 & 255u) * keep), 255u);
      uint32_t b = std::min(premult(acc_b, tb) + div255((q & 255u) * keep), 255u);
      // The top byte is set too, because the tests compare whole 32-bit pixels.
      d[x] = 0xff000000u | r << 16 | g << 8 | b;
    }
  }
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Fills a surface with repeatable noise: equal size and seed give equal pixels. The noise covers
// the top byte as well, so a stray write to a pixel that should be left alone is likely to show.
SurfacePtr surface(int w, int h, uint32_t format, uint32_t seed) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = seed;
    }
  }
  return s;
}

// A raster with clear corners, soft edges and opaque parts, as pictures have.
SurfacePtr raster(int w, int h) {
  SurfacePtr s = surface(w, h, SDL_PIXELFORMAT_ARGB8888, 7);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f, r = std::sqrt(dx * dx + dy * dy);
      // r is measured in fractions of the raster's size, so the shape is an ellipse filling it.
      // Alpha is 255 up to 0.4, falls to 0 at 0.5 (0.45 gives about 127) and is 0 in the corners
      // beyond.
      uint32_t a = r > 0.5f ? 0 : r > 0.4f ? static_cast<uint32_t>((0.5f - r) * 2550) : 255;
      uint32_t c = row[x] & 0xffffffu;
      // premultiplied: no channel above alpha
      uint32_t red = std::min(c >> 16 & 255u, a), green = std::min(c >> 8 & 255u, a), blue = std::min(c & 255u, a);
      row[x] = a << 24 | red << 16 | green << 8 | blue;
    }
  }
  return s;
}

// One blit to compare: box centre and size in surface pixels, which may reach off the surface, and
// the angle in degrees.
struct Case {
  float cx, cy, w, h, angle;
  bool flip;
  SDL_Rect clip;
  SDL_Color tint;
};

TEST(SoftwareBlit, TurnedBlitMatchesThePlainFilterEverywhere) {
  const SDL_Rect all{0, 0, 320, 200};
  const SDL_Color plain{255, 255, 255, 255}, faded{255, 200, 120, 170};
  const Case cases[] = {
      {160, 100, 64, 64, 0, false, all, plain},
      {160.3f, 99.7f, 64, 64, 33, false, all, plain},
      {161, 101, 90, 40, 45, true, all, faded},
      {100.5f, 80.5f, 37, 75, 90, false, all, plain},
      {150, 120, 64, 64, 123.4f, true, all, plain},
      {159.9f, 100.1f, 120, 90, 180, false, all, faded},
      {10, 12, 80, 60, 271.5f, false, all, plain},
      {315, 195, 70, 70, 17, true, all, faded},
      {160, 100, 30, 30, -61, false, {140, 90, 25, 13}, plain},
      {160, 100, 200, 160, 7, false, {0, 50, 320, 60}, faded},
      {-20, 100, 64, 64, 300, false, all, plain},
      {160, 100, 16, 24, 359.9f, true, all, plain},
      {160, 100, 400, 300, 29, false, all, plain},
      {80, 60, 0.6f, 3, 45, false, all, plain},
  };
  // The rasters one texel wide or high have no inner pixels, so they exercise the border reads
  // alone.
  const int sizes[][2] = {{64, 64}, {48, 96}, {7, 5}, {1, 9}, {9, 1}, {2, 2}};
  for (const auto& size : sizes) {
    SurfacePtr src = raster(size[0], size[1]);
    for (const Case& c : cases) {
      // Both start from the same noise, renewed for each case, so a difference can only come from
      // the two blits.
      SurfacePtr want = surface(320, 200, SDL_PIXELFORMAT_RGB888, 99),
                 got = surface(320, 200, SDL_PIXELFORMAT_RGB888, 99);
      reference_turned(want.get(), src.get(), c.cx, c.cy, c.w, c.h, c.angle, c.flip, c.clip, c.tint);
      blit_transformed(got.get(), src.get(), c.cx, c.cy, c.w, c.h, c.angle, c.flip, c.clip, c.tint);
      int differ = 0;
      for (int y = 0; y < 200; ++y) {
        // Counts differing rows, not pixels, and leaves out any padding after the 320 pixels.
        differ += std::memcmp(static_cast<uint8_t*>(want->pixels) + y * want->pitch,
                              static_cast<uint8_t*>(got->pixels) + y * got->pitch, 320 * 4) != 0;
      }
      EXPECT_EQ(differ, 0) << "raster " << size[0] << "x" << size[1] << ", box " << c.w << "x" << c.h << " at (" << c.cx
                           << ", " << c.cy << ") turned " << c.angle << (c.flip ? " flipped" : "");
    }
  }
}

// Expects two surfaces of the same size with four bytes per pixel.
bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

TEST(SoftwareBlit, BandsOfRowsGiveTheBytesOfTheWholeBlit) {
  const SDL_Rect all{0, 0, 320, 200};
  const SDL_Color faded{255, 200, 120, 170};
  SurfacePtr src = raster(64, 48);
  // Band heights that cut the box at a row, at many, and at every row.
  for (int band : {1, 3, 8, 37, 100}) {
    for (float angle : {0.0f, 33.0f, 90.0f, 211.7f}) {
      SurfacePtr whole = surface(320, 200, SDL_PIXELFORMAT_RGB888, 5),
                 cut = surface(320, 200, SDL_PIXELFORMAT_RGB888, 5);
      blit_transformed(whole.get(), src.get(), 150.3f, 97.6f, 90, 70, angle, angle > 100, all, faded);
      for (int top = 0; top < 200; top += band) {
        // The bands must cover each row exactly once: the tint is translucent, so a row drawn
        // twice would blend twice. The last band is cut short; with 37 rows per band it starts at
        // 185 and has 15.
        SDL_Rect rows{0, top, 320, std::min(band, 200 - top)};
        blit_transformed(cut.get(), src.get(), 150.3f, 97.6f, 90, 70, angle, angle > 100, rows, faded);
      }
      EXPECT_TRUE(same_pixels(whole.get(), cut.get())) << "turned " << angle << " in bands of " << band;
    }
    SurfacePtr whole = surface(320, 200, SDL_PIXELFORMAT_RGB888, 5), cut = surface(320, 200, SDL_PIXELFORMAT_RGB888, 5);
    // The same check for the upright blit, which takes no angle, here with the flag set at every
    // band height.
    blit_tinted(whole.get(), src.get(), 101, 77, all, faded, true);
    for (int top = 0; top < 200; top += band) {
      SDL_Rect rows{0, top, 320, std::min(band, 200 - top)};
      blit_tinted(cut.get(), src.get(), 101, 77, rows, faded, true);
    }
    EXPECT_TRUE(same_pixels(whole.get(), cut.get())) << "upright in bands of " << band;
  }
}

}  // namespace
