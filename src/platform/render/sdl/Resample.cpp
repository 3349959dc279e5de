// Separable tent filtering: rows first into a float buffer, then columns.
#include "platform/render/sdl/Resample.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// For each output position: the first source index and its weights (summing to 1).
struct Taps {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<float> weights;  // count[i] weights for output i, in order
  size_t stride = 0;
};

// Shrinking 4 pixels to 2 gives scale 2 and radius 2. Output 0 has its centre at 0.5 and takes
// sources 0 to 2 with weights 0.75, 0.75 and 0.25, which divided by their sum 1.75 become 3/7, 3/7
// and 1/7.
Taps taps_for(int src, int dst) {
  Taps t;
  const float scale = static_cast<float>(src) / static_cast<float>(dst);
  // When enlarging, the radius stays 1, so an output pixel blends at most two neighbours. A
  // narrower tent could fall between pixel centres and find none.
  const float radius = std::max(scale, 1.0f);  // a tent over the source pixels one output pixel spans
  // Room for every source pixel strictly inside the tent, at most twice the rounded-up radius,
  // plus two spare.
  t.stride = static_cast<size_t>(std::ceil(radius)) * 2 + 2;
  t.first.resize(static_cast<size_t>(dst));
  t.count.resize(static_cast<size_t>(dst));
  t.weights.assign(static_cast<size_t>(dst) * t.stride, 0.0f);
  for (int i = 0; i < dst; ++i) {
    const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;  // in source pixel centres
    // The +1 here and the -1 below drop pixels exactly on the tent's edge, whose weight would be
    // zero. Clamping keeps the range inside the source.
    int lo = std::max(static_cast<int>(std::floor(centre - radius)) + 1, 0);
    int hi = std::min(static_cast<int>(std::ceil(centre + radius)) - 1, src - 1);
    if (hi < lo) lo = hi = std::clamp(static_cast<int>(std::lround(centre)), 0, src - 1);
    float* w = &t.weights[static_cast<size_t>(i) * t.stride];
    float sum = 0;
    int n = 0;
    for (int s = lo; s <= hi && static_cast<size_t>(n) < t.stride; ++s, ++n) {
      w[n] = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(s) - centre) / radius);
      sum += w[n];
    }
    // Should rounding leave no weight at all, the first pixel is taken alone rather than dividing
    // by zero.
    if (sum <= 0) {
      w[0] = 1, n = 1, sum = 1;
    }
    // Dividing by the sum makes up for taps cut off at the picture's border, so a flat colour
    // stays the same there.
    for (int k = 0; k < n; ++k) w[k] /= sum;
    t.first[static_cast<size_t>(i)] = lo;
    t.count[static_cast<size_t>(i)] = n;
  }
  return t;
}

}  // namespace

// The caller owns the returned surface and must free it; src keeps its pixels. Sizes below 1 and a
// failed lock also give null.
SDL_Surface* resample_argb(SDL_Surface* src, int width, int height) {
  if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || width < 1 || height < 1 || src->w < 1 || src->h < 1)
    return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // An RLE-encoded surface has readable pixels only while it is locked.
  if (SDL_LockSurface(src) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  // The weights depend only on the column or only on the row, so one table for each direction
  // serves the whole picture.
  const Taps across = taps_for(src->w, width), down = taps_for(src->h, height);
  // Rows of the source filtered across: premultiplied a, r, g, b as floats.
  std::vector<float> rows(static_cast<size_t>(src->h) * static_cast<size_t>(width) * 4);
  for (int y = 0; y < src->h; ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    float* row = &rows[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
    for (int x = 0; x < width; ++x) {
      const float* w = &across.weights[static_cast<size_t>(x) * across.stride];
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < across.count[static_cast<size_t>(x)]; ++k) {
        const Uint32 p = in[across.first[static_cast<size_t>(x)] + k];
        // Alpha is scaled to [0, 1] while colours stay in 0 to 255, multiplied by it, so a fully
        // transparent pixel adds no colour.
        const float pa = static_cast<float>(p >> 24) / 255.0f;
        a += w[k] * pa;
        r += w[k] * pa * static_cast<float>((p >> 16) & 0xff);
        g += w[k] * pa * static_cast<float>((p >> 8) & 0xff);
        b += w[k] * pa * static_cast<float>(p & 0xff);
      }
      row[x * 4] = a, row[x * 4 + 1] = r, row[x * 4 + 2] = g, row[x * 4 + 3] = b;
    }
  }
  // The second pass reads only the float rows, so the source can be released here.
  SDL_UnlockSurface(src);
  auto byte = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
  for (int y = 0; y < height; ++y) {
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    const float* w = &down.weights[static_cast<size_t>(y) * down.stride];
    for (int x = 0; x < width; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < down.count[static_cast<size_t>(y)]; ++k) {
        const float* p =
            &rows[(static_cast<size_t>(down.first[static_cast<size_t>(y)] + k) * static_cast<size_t>(width) +
                   static_cast<size_t>(x)) *
                  4];
        a += w[k] * p[0], r += w[k] * p[1], g += w[k] * p[2], b += w[k] * p[3];
      }
      // Undoes the premultiplying. Opaque red and a transparent pixel in equal parts give a = 0.5
      // and r = 127.5, which comes out as red 255 with alpha 128. Zero alpha gives all zeros
      // instead of a division by zero.
      const float inv = a > 0 ? 1.0f / a : 0.0f;
      dst[x] = byte(a * 255.0f) << 24 | byte(r * inv) << 16 | byte(g * inv) << 8 | byte(b * inv);
    }
  }
  return out;
}

}  // namespace platform
