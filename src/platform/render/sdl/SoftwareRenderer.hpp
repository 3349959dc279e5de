// The software backend: draws into a memory surface with its own blits (SoftwareBlit),
// the same bytes on every machine; SDL's software renderer on that surface only draws
// texts and glints. Screenshots, tests and benchmarks draw here.
//
// Its own blits wait in a list until SDL is about to draw or the frame ends; a big
// enough list is then drawn in bands of rows, one thread a band at a time, each band
// running the whole list in order cut to its rows: the bytes do not depend on the
// number of threads.
#pragma once
#include <memory>
#include <vector>

#include "platform/render/sdl/BandWorkers.hpp"
#include "platform/render/sdl/SdlRenderer.hpp"

namespace platform {

class SoftwareRenderer : public SdlRenderer {
 public:
  static constexpr int kMaxThreads = 8;

  // The renderer must be SDL's software renderer on `surface` (XRGB8888); neither is owned.
  SoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Log& log,
                   PictureFolders folders = PictureFolders::defaults());
  ~SoftwareRenderer() override;

  // Threads that draw bands (1: the caller alone).
  void set_threads(int threads);
  int threads() const { return workers_->threads(); }
  size_t banded_runs() const { return banded_runs_; }  // lists drawn in bands so far

 protected:
  void clear_output(SDL_Color c) override;
  void draw_raster(const CachedTexture& tex, const Placement& p) override;
  void finish_own_drawing() override;

 private:
  struct Blit {
    enum class Kind { Fill, Upright, Turned } kind = Kind::Fill;
    OwnedSurface src;  // a reference held until drawn; none for a fill
    SDL_Rect clip{};
    int top = 0, bottom = 0;  // the rows it may touch
    int x = 0, y = 0;         // upright: the raster's top-left
    bool blend = false;
    Vec2 center, size;  // turned
    float angle = 0;
    bool flip_x = false;
    SDL_Color tint{};
    Uint32 colour = 0;  // fill
  };
  void add(Blit b, double work);
  void draw_blit(const Blit& b, int top, int bottom) const;

  SDL_Surface* surface_;
  std::unique_ptr<BandWorkers> workers_;
  std::vector<Blit> pending_;
  double pending_work_ = 0;
  size_t banded_runs_ = 0;
};

}  // namespace platform
