// The software backend: draws into a memory surface with its own blits (SoftwareBlit),
// the same bytes on every machine; SDL's software renderer on that surface only draws
// texts and glints. Screenshots, tests and benchmarks draw here.
#pragma once
#include "platform/render/sdl/SdlRenderer.hpp"

namespace platform {

class SoftwareRenderer : public SdlRenderer {
 public:
  // The renderer must be SDL's software renderer on `surface` (XRGB8888); neither is owned.
  SoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Log& log,
                   PictureFolders folders = PictureFolders::defaults());

 protected:
  void draw_raster(const CachedTexture& tex, const Placement& p) override;

 private:
  SDL_Surface* surface_;
};

}  // namespace platform
