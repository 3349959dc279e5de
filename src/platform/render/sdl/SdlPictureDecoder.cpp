#include "platform/render/sdl/SdlPictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

bool sdl_decodes_picture(const std::string& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  // Only the two kinds RuntimePictures lets in; never the vector loader.
  SDL_Surface* s = IMG_isPNG(rw) ? IMG_LoadPNG_RW(rw) : IMG_isJPG(rw) ? IMG_LoadJPG_RW(rw) : nullptr;
  SDL_RWclose(rw);
  if (!s) return false;
  SDL_FreeSurface(s);
  return true;
}

}  // namespace platform
