// Kept apart from the tests: Xlib's headers define macros (None, Bool, Status) that
// clash with ordinary names.
#include "sdl/XWindowPixels.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_support {

// Gets the window's X11 handles from SDL, then its size and a ZPixmap image from the X server, and
// copies that image pixel by pixel with alpha forced to 0xff. When the image cannot be read, width
// and height are already overwritten but argb is untouched.
bool read_x_window(SDL_Window* window, std::vector<Uint32>& argb, int& width, int& height) {
  SDL_SysWMinfo wm;
  // SDL checks this version before filling in the struct, so it has to be set first.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  Display* display = wm.info.x11.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, wm.info.x11.window, &attributes)) return false;
  width = attributes.width, height = attributes.height;
  XImage* image = XGetImage(display, wm.info.x11.window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return false;
  argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          0xff000000u | static_cast<Uint32>(XGetPixel(image, x, y) & 0xffffffu);
  XDestroyImage(image);
  return true;
}

}  // namespace test_support
