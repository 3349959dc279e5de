// Pictures' quads gathered into one draw while their texture, blending and clip stay
// the same. SDL's GL renderer sends each copy or geometry call to the driver as a draw
// of its own; a pile of sprites of one picture then costs one draw, not one each.
// Given GlQuads, a batch goes through the window's GL context directly when it can.
#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

class GlQuads;

class QuadBatch {
 public:
  // The renderer is not owned and must outlive the batch.
  explicit QuadBatch(SDL_Renderer* renderer, GlQuads* gl = nullptr) : renderer_(renderer), gl_(gl) {}

  // A quad on the output: corners top-left, top-right, bottom-right, bottom-left of
  // the texture, each with its colour (the tint) and texture coordinates. What was
  // gathered is drawn first when the texture, blending or clip differ from it.
  void add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& clip, const std::array<SDL_Vertex, 4>& quad);
  // Draws what was gathered, leaving the renderer's clip as it was.
  void flush();
  size_t draws() const { return draws_; }        // draws made so far
  size_t gl_draws() const { return gl_draws_; }  // of them through GlQuads

 private:
  SDL_Renderer* renderer_;
  GlQuads* gl_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
  SDL_Rect clip_{};
  bool tinted_ = false;  // a vertex gathered is not white
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  size_t draws_ = 0, gl_draws_ = 0;
};

}  // namespace platform
