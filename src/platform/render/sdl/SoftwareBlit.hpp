// The software target's own blits of ARGB rasters onto an XRGB surface, with a colour
// tint and opacity, inside a clip rectangle: an upright 1:1 copy, and a scaled and
// turned one (bilinear). SDL's software renderer takes slow generic routes as soon as
// an opacity is set or a picture turns.
#pragma once
#include <SDL.h>

namespace platform {

// src: ARGB8888; dst: RGB888 (XRGB). The raster's top-left lands at (x, y). With
// blend false the source is copied as opaque.
void blit_tinted(SDL_Surface* dst, const SDL_Surface* src, int x, int y, const SDL_Rect& clip, SDL_Color tint,
                 bool blend);

// The raster stretched over a box of size_px centred at center_px, turned by
// angle_deg clockwise on screen, mirrored left-right with flip_x.
void blit_transformed(SDL_Surface* dst, const SDL_Surface* src, float center_x, float center_y, float width,
                      float height, float angle_deg, bool flip_x, const SDL_Rect& clip, SDL_Color tint);

}  // namespace platform
