// Texture copies on a window's renderer, through a canvas kept between frames.
#include "platform/render/sdl/WindowRenderer.hpp"

#include "platform/render/Damage.hpp"

namespace platform {

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders)
    : SdlRenderer(renderer, log, std::move(folders)) {
  textures().set_share_sizes(true);
  set_hide_covered(true);
}

WindowRenderer::~WindowRenderer() {
  // SDL_DestroyRenderer also frees the renderer's textures, so this object has to be destroyed
  // before the renderer it draws with.
  if (canvas_) SDL_DestroyTexture(canvas_);
}

void WindowRenderer::draw_raster(const CachedTexture& tex, const Placement& p) { copy_texture(tex, p); }

std::optional<std::vector<PixelRect>> WindowRenderer::changes(const DrawList& list, const DrawList& shown) {
  int w = 0, h = 0;
  // The window becomes the target before its size is asked for; with a texture still bound, SDL
  // could report that texture's size instead.
  SDL_SetRenderTarget(sdl(), nullptr);
  SDL_GetRendererOutputSize(sdl(), &w, &h);
  // Partial redraws need a canvas that holds the previous frame at this size. Before the first
  // draw_frame or after a resize, nullopt asks for the whole frame.
  if (!canvas_ || w != canvas_w_ || h != canvas_h_) return std::nullopt;
  auto texts = [this](const DrawItem& item, const ScreenFit& fit) -> std::optional<PixelRect> {
    std::optional<SDL_Rect> r = text_bounds(item, fit);
    if (!r) return std::nullopt;
    return PixelRect{r->x, r->y, r->w, r->h};
  };
  return changed_areas(shown, list, static_cast<float>(w), static_cast<float>(h), texts);
}

void WindowRenderer::draw_frame(const DrawList& list, const std::optional<std::vector<PixelRect>>& areas) {
  SDL_Renderer* r = sdl();
  int w = 0, h = 0;
  SDL_SetRenderTarget(r, nullptr);
  SDL_GetRendererOutputSize(r, &w, &h);
  bool fresh = false;
  if (w != canvas_w_ || h != canvas_h_ || !canvas_) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) && w > 0 && h > 0)
      canvas_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    canvas_w_ = w, canvas_h_ = h;
    // A new texture's pixels are undefined, so areas passed in for this frame are ignored and the
    // whole list is drawn.
    fresh = true;
  }
  redrawn_ = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (!canvas_) {
    draw(list);
    return;
  }
  SDL_SetRenderTarget(r, canvas_);
  if (areas && !fresh) {
    std::vector<SDL_Rect> rects;
    // The count is a plain sum of rectangles: areas of 100x50 and 20x20 give 5400, and pixels
    // where areas overlap count more than once.
    redrawn_ = 0;
    for (const PixelRect& a : *areas) {
      rects.push_back({a.x, a.y, a.w, a.h});
      redrawn_ += static_cast<size_t>(a.w) * static_cast<size_t>(a.h);
    }
    draw_within(list, rects);
  } else {
    draw(list);
  }
  SDL_SetRenderTarget(r, nullptr);
  // A clip still set here would cut the full-window copy below.
  SDL_RenderSetClipRect(r, nullptr);
  // Without blending the canvas replaces what the window held, whatever alpha its pixels carry.
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, canvas_, nullptr, nullptr);
}

}  // namespace platform
