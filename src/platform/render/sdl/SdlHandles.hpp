// SDL objects held by their owners: each goes with the handle that holds it.
#pragma once
#include <SDL.h>

#include <memory>

namespace platform {

struct SdlDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

using OwnedTexture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using OwnedSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using OwnedRenderer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using OwnedWindow = std::unique_ptr<SDL_Window, SdlDeleter>;
using OwnedRWops = std::unique_ptr<SDL_RWops, SdlDeleter>;

}  // namespace platform
