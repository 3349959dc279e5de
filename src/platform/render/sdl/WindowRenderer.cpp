// Texture copies on a window's renderer.
#include "platform/render/sdl/WindowRenderer.hpp"

namespace platform {

void WindowRenderer::draw_raster(const CachedTexture& tex, const Placement& p) { copy_texture(tex, p); }

}  // namespace platform
