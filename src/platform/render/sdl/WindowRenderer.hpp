// The window backend: pictures as textures of the window's SDL renderer, one raster
// per picture for sizes within a few times of each other, scaled by the GPU (so
// sprites of a picture batch), copied 1:1 when made for their size. Frames are drawn
// on a canvas texture kept between frames, so a frame that differs from the last in a
// few places redraws only those (what is still is not shaded again), then the canvas
// is copied to the window.
#pragma once
#include <optional>
#include <vector>

#include "platform/render/Damage.hpp"
#include "platform/render/sdl/SdlRenderer.hpp"

namespace platform {

class WindowRenderer : public SdlRenderer {
 public:
  WindowRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());
  ~WindowRenderer() override;

  // Where `list` differs from `shown`, the frame the window shows (see changed_areas).
  std::optional<std::vector<PixelRect>> changes(const DrawList& list, const DrawList& shown);
  // Draws `list` on the window (not presented): only inside `areas` when given, which
  // must hold every change from the frame the window shows.
  void draw_frame(const DrawList& list, const std::optional<std::vector<PixelRect>>& areas);
  // Pixels redrawn by the last draw_frame (the canvas copy not counted).
  size_t last_redrawn_pixels() const { return redrawn_; }

 protected:
  void draw_raster(const CachedTexture& tex, const Placement& p) override;

 private:
  SDL_Texture* canvas_ = nullptr;  // null: the renderer cannot draw to a texture
  int canvas_w_ = 0, canvas_h_ = 0;
  size_t redrawn_ = 0;
};

}  // namespace platform
