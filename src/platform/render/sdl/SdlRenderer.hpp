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
struct SDL_Texture;
struct SDL_Color;
struct SDL_Surface;

namespace platform {

class Log;

class SdlRenderer : public RenderBackend {
 public:
  // The renderer is not owned and must outlive this backend.
  SdlRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());

  void draw(const DrawList& list) override;
  // The surface a software renderer draws on: upright pictures at their raster's
  // size are then blended straight into it (much faster than SDL's faded blit).
  void set_software_target(SDL_Surface* surface);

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
  void draw_quad(SDL_Texture* texture, Vec2 center_px, Vec2 size_px, float rotation, bool flip_x, SDL_Color tint);
  void draw_text(const DrawItem& item, const ScreenFit& fit);
  // False when the clip leaves nothing to draw.
  bool apply_clip(const DrawItem& item, const ScreenFit& fit);

  SDL_Renderer* renderer_;
  SDL_Surface* software_ = nullptr;
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  PixelRect full_, clip_;  // the output; the clip in force (the output when none)
  TextureCache textures_;
  TextCache texts_;
  size_t frames_ = 0, last_items_ = 0;
};

}  // namespace platform
