// The software renderer on a memory surface.
#include "platform/render/sdl/OffscreenTarget.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.hpp"

namespace platform {

OffscreenTarget::OffscreenTarget(int width, int height, Log& log, PictureFolders folders)
    : width_(width), height_(height), log_(log) {
  // This pixel format carries no alpha, so pixel() reports an alpha of 1 for every position inside
  // the picture.
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  // The renderer is made only on an existing surface, so the one null check below catches either
  // failure and SDL_GetError() still tells which.
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    log_.error(std::string("cannot make an offscreen renderer: ") + SDL_GetError());
    // With backend_ left null, ok() is false and draw() does nothing.
    return;
  }
  backend_ = std::make_unique<SoftwareRenderer>(renderer_.get(), surface_.get(), log_, std::move(folders));
}

OffscreenTarget::~OffscreenTarget() = default;

void OffscreenTarget::draw(const DrawList& list) {
  if (!backend_) return;
  backend_->draw(list);
  // SDL queues render commands. They must reach the surface before save_png() or pixel() reads its
  // memory directly.
  SDL_RenderFlush(renderer_.get());
}

bool OffscreenTarget::save_png(const std::filesystem::path& file) {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
    log_.error("cannot write the screenshot " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

Color OffscreenTarget::pixel(int x, int y) const {
  // Outside the picture the answer has alpha 0, which no position inside gives.
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // The pitch counts bytes and can exceed width * 4, so the row is found in bytes before the cast.
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(row[x], surface_->format, &r, &g, &b, &a);
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

}  // namespace platform
