// The window backend: pictures as textures of the window's SDL renderer, one raster
// per picture for passing sizes within a few times of each other, scaled by the GPU
// (so sprites of a picture batch), each picture at rest copied 1:1 from its own.
// A frame that differs from the last in a few places is drawn only there (what is
// still is not shaded again). Where the driver can copy part of the back buffer to the
// window (`PartialPresent`), the back buffer itself keeps the frame shown and only the
// drawn areas are copied out. Elsewhere the frame is drawn on a canvas texture kept
// between frames and the drawn part of the canvas is copied to the window; a frame
// drawn whole goes straight to the window, and the next partial one draws the canvas
// whole first. A window that keeps its pixels after a present (a browser's canvas that
// preserves its drawing buffer) is drawn on like such a back buffer and presented
// whole, with no canvas. The canvas is made once, as big as the display (it grows only, in
// coarse steps, for a bigger window): a texture per window size would keep a
// framebuffer each in the driver.
// On a GPU renderer pictures' quads are gathered into few draws (QuadBatch), on SDL's
// GL renderer drawn through the window's context directly (GlQuads); SDL's software
// renderer copies upright pictures faster one by one.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Damage.hpp"
#include "platform/render/sdl/GlQuads.hpp"
#include "platform/render/sdl/PartialPresent.hpp"
#include "platform/render/sdl/QuadBatch.hpp"
#include "platform/render/sdl/SdlHandles.hpp"
#include "platform/render/sdl/SdlRenderer.hpp"

namespace platform {

class WindowRenderer : public SdlRenderer {
 public:
  WindowRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());

  // Where `list` differs from `shown`, the frame the window shows (see changed_areas).
  std::optional<std::vector<PixelRect>> changes(const DrawList& list, const DrawList& shown);
  // Draws `list` on the window (not presented): only inside `areas` when given, which
  // must hold every change from the frame the window shows.
  void draw_frame(const DrawList& list, const std::optional<std::vector<PixelRect>>& areas);
  // Shows what draw_frame drew: its areas copied to the window, or the back buffer
  // swapped.
  void present();
  // Copies only the drawn areas to the window where the driver can (on at first);
  // false: the canvas. Returns whether it is on.
  bool set_partial_present(bool on);
  bool partial_present() const { return front_copy_ != nullptr; }
  // The window still holds the last frame presented when the next one is drawn.
  void set_window_keeps_frame(bool keeps);
  // Pixels redrawn by the last draw_frame (the canvas copy not counted).
  size_t last_redrawn_pixels() const { return redrawn_; }
  // What the window shows since the last present, as ARGB8888 rows; false when it
  // cannot be read back. With partial presents this reads the back buffer, which holds
  // what was copied out; after a frame swapped whole it reads the window's back buffer,
  // which only drivers that copy on present keep.
  bool read_shown(std::vector<Uint32>& argb, int& width, int& height);
  // The canvas's pixels (0 x 0 without one).
  int canvas_width() const { return canvas_w_; }
  int canvas_height() const { return canvas_h_; }
  // Canvas sides are whole multiples of this.
  static constexpr int kCanvasStep = 256;
  // Draw calls the batching made (0 without it), and those through GlQuads.
  size_t batched_draws() const { return batch_.draws(); }
  size_t gl_draws() const { return batch_.gl_draws(); }

 protected:
  void draw_raster(const CachedTexture& tex, const Placement& p) override;
  void output_size(int& w, int& h) override;
  void clear_output(SDL_Color c) override;
  void finish_own_drawing() override { batch_.flush(); }

 private:
  // True when the canvas (made or grown now) holds nothing of the last frame.
  bool fit_canvas(int w, int h);
  void draw_on_back_buffer(const DrawList& list, const std::optional<std::vector<PixelRect>>& areas, int w, int h);
  // Redraws only `areas`, counting their pixels.
  void draw_areas(const DrawList& list, const std::vector<PixelRect>& areas);
  void drop_canvas();

  GlQuads gl_;
  QuadBatch batch_;
  bool batching_ = false;
  OwnedTexture canvas_;  // null: the renderer cannot draw to a texture
  int canvas_w_ = 0, canvas_h_ = 0;
  bool canvas_holds_frame_ = false;  // false after a frame drawn whole on the window
  int out_w_ = 0, out_h_ = 0;        // the window's pixels, the part of the canvas drawn
  size_t redrawn_ = 0;
  std::unique_ptr<PartialPresent> front_copy_;  // null: the canvas, or whole swaps
  bool back_holds_frame_ = false;               // the back buffer holds the frame shown
  bool window_keeps_frame_ = false;             // a present leaves the back buffer as drawn
  bool swap_ = true;                            // present() swaps rather than copies `drawn_`
  std::vector<PixelRect> drawn_;                // what the last draw_frame drew on the back buffer
};

}  // namespace platform
