// Whether SDL_image decodes a PNG or JPEG held in memory: the whole check of a picture
// made at run time (RuntimePictures::set_decoder).
#pragma once
#include <string>

namespace platform {

bool sdl_decodes_picture(const std::string& bytes);

}  // namespace platform
