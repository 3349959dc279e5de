// What an X window shows, read from the X server: the pixels a viewer sees, whatever
// the GL driver holds in its own buffers.
#pragma once
#include <SDL.h>

#include <vector>

namespace test_support {

// The window's pixels as ARGB8888 rows; false when it is not an X11 window or cannot
// be read.
bool read_x_window(SDL_Window* window, std::vector<Uint32>& argb, int& width, int& height);

}  // namespace test_support
