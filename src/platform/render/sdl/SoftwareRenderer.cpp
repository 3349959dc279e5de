// Rasters blended straight into the surface.
#include "platform/render/sdl/SoftwareRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/sdl/SoftwareBlit.hpp"

namespace platform {

namespace {

// Below this much work (about a pixel blended upright each) waking the helpers costs
// more than it saves.
constexpr double kBandWork = 40000;
// Work per pixel, relative to an upright blend.
constexpr double kFillCost = 0.1, kTurnedCost = 4;
// Bands per thread: rows differ in work, so threads that finish early take another.
constexpr int kBandsPerThread = 3;
constexpr int kBandRowsMultiple = 8;

}  // namespace

SoftwareRenderer::SoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Log& log, PictureFolders folders)
    : SdlRenderer(renderer, log, std::move(folders)),
      surface_(surface),
      workers_(std::make_unique<BandWorkers>(BandWorkers::suggested(kMaxThreads))) {
  textures().set_keep_pixels(true);
}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::set_threads(int threads) {
  finish_own_drawing();
  workers_ = std::make_unique<BandWorkers>(std::clamp(threads, 1, kMaxThreads));
}

void SoftwareRenderer::clear_output(SDL_Color c) {
  // As SDL's clear: the whole surface, the clip ignored, the colour as the surface maps it.
  Blit b;
  b.clip = {0, 0, surface_->w, surface_->h};
  b.top = 0, b.bottom = surface_->h;
  b.colour = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
  add(std::move(b), kFillCost * surface_->w * surface_->h);
}

void SoftwareRenderer::draw_raster(const CachedTexture& tex, const Placement& p) {
  if (!tex.pixels) {
    copy_texture(tex, p);  // the placeholder is a texture everywhere
    return;
  }
  SDL_Rect clip = limited(p.clip);
  if (clip.w <= 0 || clip.h <= 0) return;
  Blit b;
  SDL_Surface* src = tex.pixels.get();
  b.clip = clip;
  b.tint = p.tint;
  double area = 0, cost = 1;
  if (p.one_to_one && p.rotation == 0 && !p.flip_x) {
    b.kind = Blit::Kind::Upright;
    b.x = p.whole.x, b.y = p.whole.y;
    b.blend = !(tex.opaque && p.tint.a == 255);
    b.top = std::max(clip.y, b.y), b.bottom = std::min(clip.y + clip.h, b.y + tex.pixels->h);
    area = static_cast<double>(tex.pixels->w) * tex.pixels->h;
  } else {
    b.kind = Blit::Kind::Turned;
    b.center = p.center, b.size = p.size;
    b.angle = -p.rotation, b.flip_x = p.flip_x;
    // Within the circle through the box's corners.
    float reach = std::hypot(p.size.x, p.size.y) / 2 + 2;
    b.top = std::max(clip.y, static_cast<int>(std::floor(p.center.y - reach)));
    b.bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(p.center.y + reach)));
    area = static_cast<double>(p.size.x) * p.size.y;
    cost = kTurnedCost;
  }
  if (b.top >= b.bottom) return;
  area = std::min(area, static_cast<double>(clip.w) * clip.h);
  ++src->refcount;  // the blit's own reference
  b.src.reset(src);
  add(std::move(b), cost * area);
}

void SoftwareRenderer::add(Blit b, double work) {
  pending_.push_back(std::move(b));
  pending_work_ += work;
}

void SoftwareRenderer::draw_blit(const Blit& b, int top, int bottom) const {
  SDL_Rect clip = b.clip;
  int y0 = std::max({top, b.top, clip.y}), y1 = std::min({bottom, b.bottom, clip.y + clip.h});
  if (y0 >= y1) return;
  clip.y = y0, clip.h = y1 - y0;
  switch (b.kind) {
    case Blit::Kind::Fill: {
      // One row filled, the others copied from it (the library's copy is the fast one).
      auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch) + clip.x;
      };
      std::fill(row(y0), row(y0) + clip.w, b.colour);
      for (int y = y0 + 1; y < y1; ++y) std::memcpy(row(y), row(y0), static_cast<size_t>(clip.w) * 4);
      break;
    }
    case Blit::Kind::Upright: blit_tinted(surface_, b.src.get(), b.x, b.y, clip, b.tint, b.blend); break;
    case Blit::Kind::Turned:
      blit_transformed(surface_, b.src.get(), b.center.x, b.center.y, b.size.x, b.size.y, b.angle, b.flip_x, clip,
                       b.tint);
      break;
  }
}

void SoftwareRenderer::finish_own_drawing() {
  if (pending_.empty()) return;
  SDL_RenderFlush(sdl());  // what SDL queued before these lands first
  int h = surface_->h;
  if (workers_->threads() > 1 && pending_work_ >= kBandWork) {
    int parts = workers_->threads() * kBandsPerThread;
    int rows = (h + parts - 1) / parts;
    rows = (rows + kBandRowsMultiple - 1) / kBandRowsMultiple * kBandRowsMultiple;
    parts = (h + rows - 1) / rows;
    workers_->run(parts, [&](int band) {
      int top = band * rows, bottom = std::min(h, top + rows);
      for (const Blit& b : pending_) draw_blit(b, top, bottom);
    });
    ++banded_runs_;
  } else {
    for (const Blit& b : pending_) draw_blit(b, 0, h);
  }
  pending_.clear();
  pending_work_ = 0;
}

}  // namespace platform
