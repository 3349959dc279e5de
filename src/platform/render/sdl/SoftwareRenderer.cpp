// Rasters blended straight into the surface.
#include "platform/render/sdl/SoftwareRenderer.hpp"

#include "platform/render/sdl/SoftwareBlit.hpp"

namespace platform {

SoftwareRenderer::SoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Log& log, PictureFolders folders)
    : SdlRenderer(renderer, log, std::move(folders)), surface_(surface) {
  textures().set_keep_pixels(true);
}

void SoftwareRenderer::draw_raster(const CachedTexture& tex, const Placement& p) {
  if (!tex.pixels) {
    copy_texture(tex, p);  // the placeholder is a texture everywhere
    return;
  }
  SDL_RenderFlush(sdl());  // what SDL queued (texts, glints) lands first
  SDL_Rect clip = limited(p.clip);
  if (p.one_to_one && p.rotation == 0 && !p.flip_x) {
    blit_tinted(surface_, tex.pixels, p.whole.x, p.whole.y, clip, p.tint, !(tex.opaque && p.tint.a == 255));
  } else {
    blit_transformed(surface_, tex.pixels, p.center.x, p.center.y, p.size.x, p.size.y, -p.rotation, p.flip_x, clip,
                     p.tint);
  }
}

}  // namespace platform
