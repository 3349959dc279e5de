/*
 * Gathers textured quads and draws each run of them with one call. add() appends four vertices,
 * first flushing the pending ones when the texture, blending or clip changes, which keeps the
 * drawing order. flush() tries GlQuads and falls back to SDL_RenderGeometry. The last run stays
 * pending until flush() is called, so the texture must live until then.
 */
#include "platform/render/sdl/QuadBatch.hpp"

#include "platform/render/sdl/GlQuads.hpp"

namespace platform {

namespace {

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

void QuadBatch::add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& clip,
                    const std::array<SDL_Vertex, 4>& quad) {
  if (!vertices_.empty() && (texture != texture_ || blend != blend_ || !same(clip, clip_))) flush();
  texture_ = texture, blend_ = blend, clip_ = clip;
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  // One vertex that is not opaque white marks the whole batch as tinted.
  for (const SDL_Vertex& v : quad)
    tinted_ = tinted_ || v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255;
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
  ++draws_;
  const bool tinted = tinted_;
  // Cleared before either path returns, so the next batch starts untinted.
  tinted_ = false;
  if (gl_ && gl_->draw(texture_, blend_, clip_, vertices_.data(), static_cast<int>(vertices_.size()), tinted)) {
    ++gl_draws_;
    vertices_.clear();
    return;
  }
  // GlQuads has its own index buffer; SDL is given the quads' triangles.
  indices_.clear();
  // Two triangles share the diagonal: the second quad, first = 4, gives 4, 5, 6, 4, 6, 7.
  for (int first = 0; first < static_cast<int>(vertices_.size()); first += 4)
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
  SDL_Rect before{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(renderer_, &before);
  SDL_RenderSetClipRect(renderer_, &clip_);
  // The tint is in the vertices' colours.
  SDL_SetTextureBlendMode(texture_, blend_);
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  // A null rectangle turns clipping off, where an empty saved one would not mean the same.
  SDL_RenderSetClipRect(renderer_, clipped ? &before : nullptr);
  vertices_.clear();
}

}  // namespace platform
