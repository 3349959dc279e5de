// Pictures made at run time: a PNG cut short after its header passes the header check
// but not the whole decode that the front end adds.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "platform/render/RuntimePictures.hpp"
#include "platform/render/sdl/SdlPictureDecoder.hpp"

namespace {

// A 2 x 2 opaque red PNG, made by SDL itself.
std::string red_png() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  std::string path = testing::TempDir() + "red.png";
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

}  // namespace

TEST(SdlPictures, TheWholeDecodeRefusesACutPicture) {
  platform::RuntimePictures pictures;
  pictures.set_decoder(platform::sdl_decodes_picture);
  std::string png = red_png();
  ASSERT_GT(png.size(), 40u);
  EXPECT_FALSE(pictures.put("icon", png).empty());
  platform::RuntimePictures::Check why;
  EXPECT_TRUE(pictures.put("icon", png.substr(0, 40), &why).empty());
  EXPECT_EQ(why, platform::RuntimePictures::Check::Damaged);
  // Without the decoder the count of its image data still finds it cut.
  platform::RuntimePictures header_only;
  EXPECT_TRUE(header_only.put("icon", png.substr(0, 40), &why).empty());
  EXPECT_EQ(why, platform::RuntimePictures::Check::Damaged);
  EXPECT_FALSE(header_only.put("icon", png).empty());
}
