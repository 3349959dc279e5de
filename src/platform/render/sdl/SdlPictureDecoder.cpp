#include "platform/render/sdl/SdlPictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/sdl/SdlHandles.hpp"

namespace platform {

bool sdl_decodes_picture(const std::string& bytes) {
  OwnedRWops rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!rw) return false;
  // Only the two kinds RuntimePictures lets in; never the vector loader.
  OwnedSurface s(IMG_isPNG(rw.get())   ? IMG_LoadPNG_RW(rw.get())
                 : IMG_isJPG(rw.get()) ? IMG_LoadJPG_RW(rw.get())
                                       : nullptr);
  return s != nullptr;
}

}  // namespace platform
