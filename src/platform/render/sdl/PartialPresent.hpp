// Showing only the changed part of a frame. SDL's present swaps the whole back buffer,
// so a pulsing glint would cost the driver a pass over the whole screen a frame. With
// GLX's MESA_copy_sub_buffer the back buffer is never swapped: it keeps the frame the
// window shows, a frame is drawn into it only where it changed, and those rectangles
// are copied to the window. Only on X11 under SDL's OpenGL renderer; elsewhere (other
// video drivers, other renderers, the browser) `ok()` is false.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/render/Damage.hpp"

namespace platform {

class PartialPresent {
 public:
  // Looks the extension up through `renderer`'s GL context, which must be current.
  explicit PartialPresent(SDL_Renderer* renderer);
  bool ok() const { return copy_sub_buffer_ != nullptr; }
  // Copies `areas` (y down, on a window `height` pixels high) of the back buffer to the
  // window, once what the renderer holds is drawn. False when it cannot (the GL context
  // of the window is not current): then nothing was copied.
  bool copy(const std::vector<PixelRect>& areas, int height) const;

 private:
  using CurrentDisplay = void* (*)();
  using CurrentDrawable = unsigned long (*)();
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  CurrentDisplay current_display_ = nullptr;
  CurrentDrawable current_drawable_ = nullptr;
  CopySubBuffer copy_sub_buffer_ = nullptr;
};

}  // namespace platform
