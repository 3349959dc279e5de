// Texture copies on a window's renderer, on a back buffer or canvas kept between frames.
#include "platform/render/sdl/WindowRenderer.hpp"

#include <algorithm>

#include "platform/render/Damage.hpp"

namespace platform {

namespace {

int step_up(int v, int step) { return (std::max(v, 1) + step - 1) / step * step; }

}  // namespace

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders)
    : SdlRenderer(renderer, log, std::move(folders)), gl_(renderer), batch_(renderer, &gl_) {
  textures().set_share_sizes(true);
  set_hide_covered(true);
  SDL_RendererInfo info{};
  batching_ = SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  set_partial_present(true);
}

bool WindowRenderer::set_partial_present(bool on) {
  front_copy_.reset();
  back_holds_frame_ = false;
  if (on) {
    auto copy = std::make_unique<PartialPresent>(sdl());
    if (copy->ok()) front_copy_ = std::move(copy), drop_canvas();
  }
  canvas_holds_frame_ = false;
  return partial_present();
}

void WindowRenderer::set_window_keeps_frame(bool keeps) {
  window_keeps_frame_ = keeps;
  if (keeps) front_copy_.reset(), drop_canvas();
  back_holds_frame_ = false;
}

void WindowRenderer::draw_raster(const CachedTexture& tex, const Placement& p) {
  if (!batching_) return copy_texture(tex, p);
  SDL_Texture* texture = tex.texture.get();
  if (!texture) return;
  const SDL_Rect clip = limited(p.clip);
  if (clip.w <= 0 || clip.h <= 0) return;
  batch_.add(texture, tex.opaque && p.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, clip, quad_of(p));
}

void WindowRenderer::output_size(int& w, int& h) {
  if (canvas_ && out_w_ > 0 && out_h_ > 0) {
    w = out_w_, h = out_h_;
    return;
  }
  SdlRenderer::output_size(w, h);
}

void WindowRenderer::clear_output(SDL_Color c) {
  // Drawn on the window: a real clear, which a GPU does far faster than a fill of the
  // screen. On the canvas only the part the window shows.
  if (!canvas_ || !SDL_GetRenderTarget(sdl())) return SdlRenderer::clear_output(c);
  finish_own_drawing();
  const SDL_Rect part{0, 0, out_w_, out_h_};
  SDL_RenderSetClipRect(sdl(), &part);
  SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl(), c.r, c.g, c.b, 255);
  SDL_RenderFillRect(sdl(), &part);
}

std::optional<std::vector<PixelRect>> WindowRenderer::changes(const DrawList& list, const DrawList& shown) {
  int w = 0, h = 0;
  SDL_SetRenderTarget(sdl(), nullptr);
  SDL_GetRendererOutputSize(sdl(), &w, &h);
  if ((!canvas_ && !front_copy_ && !window_keeps_frame_) || w != out_w_ || h != out_h_) return std::nullopt;
  auto texts = [this](const DrawItem& item, const ScreenFit& fit) -> std::optional<PixelRect> {
    std::optional<SDL_Rect> r = text_bounds(item, fit);
    if (!r) return std::nullopt;
    return PixelRect{r->x, r->y, r->w, r->h};
  };
  return changed_areas(shown, list, static_cast<float>(w), static_cast<float>(h), texts);
}

bool WindowRenderer::fit_canvas(int w, int h) {
  if (canvas_ && w <= canvas_w_ && h <= canvas_h_) return false;
  SDL_Renderer* r = sdl();
  drop_canvas();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE) || w <= 0 || h <= 0) return true;
  // At least the display: a window made bigger or fullscreen needs no other.
  int cw = w, ch = h;
  SDL_DisplayMode mode{};
  SDL_Window* window = SDL_RenderGetWindow(r);
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetDesktopDisplayMode(std::max(display, 0), &mode) == 0) {
    // The window's pixels per point (high-DPI screens draw more pixels than points).
    int pw = 0, ph = 0;
    if (window) SDL_GetWindowSize(window, &pw, &ph);
    const int scale = pw > 0 && w > pw ? (w + pw - 1) / pw : 1;
    cw = std::max(cw, mode.w * scale), ch = std::max(ch, mode.h * scale);
  }
  cw = step_up(cw, kCanvasStep), ch = step_up(ch, kCanvasStep);
  if (info.max_texture_width > 0) cw = std::min(cw, std::max(info.max_texture_width, w));
  if (info.max_texture_height > 0) ch = std::min(ch, std::max(info.max_texture_height, h));
  canvas_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch));
  if (canvas_) canvas_w_ = cw, canvas_h_ = ch;
  return true;
}

void WindowRenderer::draw_frame(const DrawList& list, const std::optional<std::vector<PixelRect>>& areas) {
  SDL_Renderer* r = sdl();
  int w = 0, h = 0;
  SDL_SetRenderTarget(r, nullptr);
  SDL_GetRendererOutputSize(r, &w, &h);
  if (front_copy_ || window_keeps_frame_) return draw_on_back_buffer(list, areas, w, h);
  swap_ = true;
  bool fresh = fit_canvas(w, h) || w != out_w_ || h != out_h_;
  out_w_ = w, out_h_ = h;
  redrawn_ = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (!canvas_) {
    draw(list);
    return;
  }
  if (!areas || fresh) {
    // Drawn whole: straight on the window, as a copy of the canvas would cost a pass
    // over the screen. The canvas then holds an older frame.
    draw(list);
    canvas_holds_frame_ = false;
    return;
  }
  SDL_SetRenderTarget(r, canvas_.get());
  if (canvas_holds_frame_) {
    draw_areas(list, *areas);
  } else {
    draw(list);
    canvas_holds_frame_ = true;
  }
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
  const SDL_Rect part{0, 0, w, h};
  SDL_RenderCopy(r, canvas_.get(), &part, nullptr);
}

void WindowRenderer::drop_canvas() {
  canvas_.reset();
  canvas_w_ = canvas_h_ = 0;
  canvas_holds_frame_ = false;
}

void WindowRenderer::draw_areas(const DrawList& list, const std::vector<PixelRect>& areas) {
  std::vector<SDL_Rect> rects;
  redrawn_ = 0;
  for (const PixelRect& a : areas) {
    rects.push_back({a.x, a.y, a.w, a.h});
    redrawn_ += static_cast<size_t>(a.w) * static_cast<size_t>(a.h);
  }
  draw_within(list, rects);
}

void WindowRenderer::draw_on_back_buffer(const DrawList& list, const std::optional<std::vector<PixelRect>>& areas,
                                         int w, int h) {
  const bool fresh = w != out_w_ || h != out_h_;
  out_w_ = w, out_h_ = h;
  drawn_.clear();
  if (areas && !fresh && back_holds_frame_) {
    drawn_ = *areas;
    draw_areas(list, *areas);
    swap_ = false;
    return;
  }
  draw(list);
  redrawn_ = static_cast<size_t>(w) * static_cast<size_t>(h);
  drawn_.push_back({0, 0, w, h});
  // A frame that changed all over is swapped (vsync paces it where the display has
  // one; the back buffer is then undefined); one drawn whole only because the back
  // buffer held no frame is copied out, so that it holds one again.
  swap_ = !areas || fresh;
}

void WindowRenderer::present() {
  if (front_copy_ && !swap_ && front_copy_->copy(drawn_, out_h_)) {
    back_holds_frame_ = true;
    return;
  }
  SDL_RenderPresent(sdl());
  back_holds_frame_ = window_keeps_frame_;
}

}  // namespace platform

namespace platform {

bool WindowRenderer::read_shown(std::vector<Uint32>& argb, int& width, int& height) {
  // The window is the canvas's part copied 1:1, or the back buffer's areas copied out;
  // both, unlike a swapped back buffer, still hold it.
  SDL_Renderer* r = sdl();
  width = out_w_, height = out_h_;
  if (!canvas_) SDL_GetRendererOutputSize(r, &width, &height);
  if (width <= 0 || height <= 0) return false;
  argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // A frame drawn whole went straight to the window: its back buffer, which drivers
  // that copy on present (Mesa's software one) keep.
  SDL_SetRenderTarget(r, canvas_holds_frame_ ? canvas_.get() : nullptr);
  const SDL_Rect part{0, 0, width, height};
  bool ok = SDL_RenderReadPixels(r, &part, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
  SDL_SetRenderTarget(r, nullptr);
  return ok;
}

}  // namespace platform
