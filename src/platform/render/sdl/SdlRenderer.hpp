// The SDL render backend: draws a frame's draw list on an SDL renderer (a window's or
// a software one): the backdrop around the 3:2 design frame, the world through the
// camera's view, then the UI, all fitted to the output without stretching.
// Masks are axis-aligned rectangles, so a masked item is drawn with the renderer's
// clip rectangle set to its mask. It does not present: the owner does.
#pragma once
#include <cstddef>

#include "platform/render/DrawList.hpp"
#include "platform/render/ScreenFit.hpp"
#include "platform/render/sdl/TextCache.hpp"
#include "platform/render/sdl/TextureCache.hpp"

struct SDL_Renderer;

namespace platform {

class Log;

class SdlRenderer : public RenderBackend {
 public:
  // The renderer is not owned and must outlive this backend.
  SdlRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());

  void draw(const DrawList& list) override;

  SDL_Renderer* sdl() const { return renderer_; }
  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  size_t frames() const { return frames_; }
  size_t last_items() const { return last_items_; }

 private:
  void draw_backdrop(const DrawList& list, float width, float height);
  void draw_item(const DrawItem& item, const ScreenFit& fit);
  void draw_picture(const DrawItem& item, const ScreenFit& fit);
  void draw_fill(const DrawItem& item, const ScreenFit& fit);
  void draw_text(const DrawItem& item, const ScreenFit& fit);
  // False when the clip leaves nothing to draw.
  bool apply_clip(const DrawItem& item, const ScreenFit& fit);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  size_t frames_ = 0, last_items_ = 0;
};

}  // namespace platform
