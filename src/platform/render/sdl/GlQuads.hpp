// Quads drawn with the window's own GL context, beside SDL's renderer: one streamed
// vertex buffer, a fixed index buffer and one small program, so a batch of sprites
// costs the driver one upload and one draw. SDL's GL renderer sends its vertices from
// client memory every call. SDL allows this mix: its queue is flushed first, and every
// piece of GL state touched is put back as it was, so SDL's own state stays true.
// Only on SDL's "opengl" renderer drawing on the window; elsewhere available() is false.
#pragma once
#include <SDL.h>

#include <memory>

namespace platform {

class GlQuads {
 public:
  // The renderer is not owned and must outlive this.
  explicit GlQuads(SDL_Renderer* renderer);
  ~GlQuads();
  GlQuads(const GlQuads&) = delete;
  GlQuads& operator=(const GlQuads&) = delete;

  // Whether draw can be used now (the renderer is SDL's GL one, the program built,
  // the window the target).
  bool available() const;
  // `count` quads of four vertices each (top-left, top-right, bottom-right,
  // bottom-left), coordinates in output pixels, inside `clip`; their colours are
  // used only when `tinted` (else all must be white). False when it could not draw
  // (nothing was drawn; SDL's state untouched).
  bool draw(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& clip, const SDL_Vertex* vertices, int count,
            bool tinted);

  struct Gl;

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<Gl> gl_;  // null: not usable
};

}  // namespace platform
