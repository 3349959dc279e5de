// A software-rendered picture in memory: draws draw lists without a window, the same
// bytes on every machine. Screenshots, tests and benchmarks draw here.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/Math.hpp"
#include "platform/render/sdl/SoftwareRenderer.hpp"

namespace platform {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height, Log& log, PictureFolders folders = PictureFolders::defaults());
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // False when SDL could not make the surface or renderer (logged).
  bool ok() const { return backend_ != nullptr; }
  void draw(const DrawList& list);
  // PNG of the last drawn frame; false (logged) when it cannot be written.
  bool save_png(const std::filesystem::path& file);
  // The colour at a pixel (x right, y down), opaque channels in [0, 1].
  Color pixel(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }
  SoftwareRenderer& backend() { return *backend_; }
  SDL_Surface* surface() const { return surface_.get(); }

 private:
  int width_, height_;
  Log& log_;
  // Destroyed bottom up: the backend first (its textures belong to the renderer),
  // then the renderer, then the surface it draws on.
  OwnedSurface surface_;
  OwnedRenderer renderer_;
  std::unique_ptr<SoftwareRenderer> backend_;
};

}  // namespace platform
