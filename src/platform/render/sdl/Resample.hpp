// A decoded picture (a downloaded icon, a photo) brought to the size it is drawn at
// with a proper filter: each output pixel averages the source pixels under it
// (a tent as wide as the scale step, never narrower than one pixel), on premultiplied
// colour so transparent edges do not darken. Nearest-neighbour copies jag edges.
#pragma once

struct SDL_Surface;

namespace platform {

// A new ARGB8888 surface of width x height; null when `src` is not ARGB8888 or on no memory.
SDL_Surface* resample_argb(SDL_Surface* src, int width, int height);

}  // namespace platform
