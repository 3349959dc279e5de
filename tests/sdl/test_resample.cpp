// Decoded pictures brought to their drawn size: what nearest-neighbour copying or
// filtering colour and alpha apart would get wrong.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/render/sdl/Resample.hpp"
#include "platform/render/sdl/SdlHandles.hpp"

using namespace platform;

namespace {

OwnedSurface picture(int w, int h, const std::function<Uint32(int, int)>& argb) {
  OwnedSurface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = argb(x, y);
  return s;
}

Uint32 at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}
int channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

}  // namespace

TEST(Resample, FineDetailAveragesAndEdgesStayClean) {
  // One-pixel black and white checks, halved: grey everywhere, not black or white.
  OwnedSurface checks = picture(64, 64, [](int x, int y) { return (x + y) % 2 ? 0xffffffffu : 0xff000000u; });
  OwnedSurface half(resample_argb(checks.get(), 32, 32));
  ASSERT_TRUE(half);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_NEAR(channel(at(half.get(), x, y), 8), 128, 12) << x << "," << y;

  // A ramp 64 pixels wide drawn at 96: it rises by even steps, with no pixel repeated
  // and then a double step as copying the nearest pixel gives.
  OwnedSurface ramp = picture(64, 4, [](int x, int) { return 0xff000000u | static_cast<Uint32>(x * 4) << 8; });
  OwnedSurface wide(resample_argb(ramp.get(), 96, 4));
  ASSERT_TRUE(wide);
  for (int x = 2; x < 94; ++x) {
    int step = channel(at(wide.get(), x + 1, 2), 8) - channel(at(wide.get(), x, 2), 8);
    EXPECT_GE(step, 2) << x;
    EXPECT_LE(step, 4) << x;
  }

  // An opaque red disc on clear black: every pixel left with some alpha is red, so
  // the edge does not darken; the alpha falls off smoothly.
  OwnedSurface disc = picture(40, 40, [](int x, int y) {
    return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 15 * 15 ? 0xffff0000u : 0x00000000u;
  });
  for (int side : {17, 63}) {
    OwnedSurface out(resample_argb(disc.get(), side, side));
    ASSERT_TRUE(out);
    int partial = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        Uint32 p = at(out.get(), x, y);
        if (channel(p, 24) == 0) continue;
        EXPECT_GE(channel(p, 16), 250) << side << " at " << x << "," << y;
        EXPECT_LE(channel(p, 8) + channel(p, 0), 4) << side << " at " << x << "," << y;
        partial += channel(p, 24) < 255 ? 1 : 0;
      }
    EXPECT_GT(partial, side) << "a soft edge all round at " << side;
  }
}
