// The window backend: pictures as textures of the window's SDL renderer, copied 1:1
// when made for their size, else drawn as two textured triangles.
#pragma once
#include "platform/render/sdl/SdlRenderer.hpp"

namespace platform {

class WindowRenderer : public SdlRenderer {
 public:
  using SdlRenderer::SdlRenderer;

 protected:
  void draw_raster(const CachedTexture& tex, const Placement& p) override;
};

}  // namespace platform
