// What the two SDL render backends share: the walk through a frame's draw list (the
// band beyond the bleed, the world through the camera's view, then the UI,
// all fitted to the output without stretching), the picture and text caches, glints
// and texts. How a picture's raster reaches the output is each backend's own:
// WindowRenderer copies textures on a window's renderer, SoftwareRenderer blends
// pixels into a memory surface. World and UI are clipped to the bleed; masks
// are axis-aligned rectangles, so a masked item is clipped to its mask as well.
// A backend does not present: its owner does.
#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/render/Damage.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/ScreenFit.hpp"
#include "platform/render/sdl/TextCache.hpp"
#include "platform/render/sdl/TextureCache.hpp"

namespace platform {

class Log;

class SdlRenderer : public RenderBackend {
 public:
  // The renderer is not owned and must outlive this backend.
  SdlRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());

  void draw(const DrawList& list) final;
  // Draws the list only inside `areas` (output pixels), leaving the rest of the output
  // as it was: what was there must be the last frame drawn.
  void draw_within(const DrawList& list, const std::vector<SDL_Rect>& areas);

  // Items wholly behind opaque pictures drawn later are left out (rasters must carry
  // their solid cores: shared sizes).
  void set_hide_covered(bool hide) { hide_covered_ = hide; }
  // Where a text item is drawn on the output, in pixels.
  std::optional<SDL_Rect> text_bounds(const DrawItem& item, const ScreenFit& fit);

  SDL_Renderer* sdl() const { return renderer_; }
  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  size_t frames() const { return frames_; }
  size_t last_items() const { return last_items_; }
  size_t last_hidden() const { return last_hidden_; }  // items left out as covered
  // Where the last frame drew pictures from rasters made for other sizes (their sizes
  // were passing). Drawn again while those items keep their size, they get their own:
  // a frame the same as the last is not the same picture until this is empty.
  const std::vector<PixelRect>& unsettled() const { return unsettled_; }

 protected:
  // One raster placed on the output, in pixels: centred at `center`, stretched over
  // `size`, turned counter-clockwise on screen by `rotation` degrees, inside `clip`.
  // `whole` is the 1:1 rectangle on whole pixels when the raster was made for this size
  // (its size is the raster's).
  struct Placement {
    Vec2 center, size;
    float rotation = 0;
    bool flip_x = false;
    SDL_Color tint{255, 255, 255, 255};
    SDL_Rect clip{};
    bool one_to_one = false;
    SDL_Rect whole{};
    SDL_Rect part{};  // raster pixels a quad covers (the rest is transparent); empty: all
  };
  virtual void draw_raster(const CachedTexture& tex, const Placement& p) = 0;
  // The pixels drawn on: the renderer's output unless a backend draws into part of it.
  virtual void output_size(int& w, int& h);
  // The whole output in one opaque colour, the clip ignored.
  virtual void clear_output(SDL_Color c);
  // Called before the SDL renderer draws and when a frame's walk ends: a backend that
  // holds back its own drawing finishes it here, so the order stays the list's.
  virtual void finish_own_drawing() {}
  // The texture route, for rasters that are textures.
  void copy_texture(const CachedTexture& tex, const Placement& p);
  // The corners on the output of the raster's part that shows (top-left, top-right,
  // bottom-right, bottom-left) with the tint and texture coordinates; on whole pixels
  // when it is copied 1:1, upright and unfaded.
  static std::array<SDL_Vertex, 4> quad_of(const Placement& p);
  // A clip cut to the area being redrawn.
  SDL_Rect limited(const SDL_Rect& r) const;

 private:
  void draw_band(const DrawList& list, float width, float height);
  void draw_item(const DrawItem& item, const ScreenFit& fit, const SDL_Rect& bounds);
  void draw_picture(const DrawItem& item, const ScreenFit& fit);
  void draw_fill(const DrawItem& item, const ScreenFit& fit);
  void draw_text(const DrawItem& item, const ScreenFit& fit);
  const TextTexture& text_texture(const DrawItem& item, const ScreenFit& fit);
  static SDL_Rect text_rect(const DrawItem& item, const ScreenFit& fit, const TextTexture& tex);
  void fill_rect(const SDL_Rect& r, Color c);
  // The clip in force for the next item; false when nothing of it is left.
  bool set_clip(const SDL_Rect& r);
  void set_clip_to_area();
  void draw_all(const DrawList& list, float width, float height);
  void finish_frame(const DrawList& list);
  void find_hidden(const DrawList& list, const ScreenFit& world_fit, const ScreenFit& ui_fit, const SDL_Rect& frame);
  // Each item's size on the output, and whether it is the one it had in the last frame.
  enum Part { kWorld, kUi, kParts };
  void begin_frame(const DrawList& list, float width, float height, bool whole);
  TextureCache::Size size_now(Part part, size_t index) const;
  // The raster a picture item draws from (the same for the covered-item search).
  const CachedTexture& raster_of(const DrawItem& item, Vec2 size_px, TextureCache::Size size, bool* exact);
  void note_unsettled(const Placement& p);

  SDL_Renderer* renderer_;
  SDL_Rect clip_{};               // the clip in force
  std::optional<SDL_Rect> area_;  // the only area drawn now; none: the whole output
  bool hide_covered_ = false;
  int searches_to_skip_ = 0, backoff_ = 0;  // frames to skip now; after the next search that does not pay
  std::vector<unsigned char> covered_, hidden_world_, hidden_ui_;  // find_hidden's, kept to reuse
  std::vector<Vec2> sizes_[kParts], last_sizes_[kParts];           // pixels, this frame's and the last's
  TextureCache::Size item_size_ = TextureCache::Size::Settled;     // of the item being drawn
  std::vector<PixelRect> unsettled_;
  int output_w_ = 0, output_h_ = 0;
  TextureCache textures_;
  TextCache texts_;
  size_t frames_ = 0, last_items_ = 0, last_hidden_ = 0;
};

}  // namespace platform
