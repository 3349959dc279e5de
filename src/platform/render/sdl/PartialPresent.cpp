// The GLX calls are reached through SDL's GL loader, so nothing links X11 or GL here.
#include "platform/render/sdl/PartialPresent.hpp"

#include <cstring>
#include <string_view>

namespace platform {

namespace {

constexpr int kGlxScreen = 0x800C;  // glXQueryContext: the context's screen

bool has_word(const char* list, std::string_view word) {
  if (!list) return false;
  std::string_view all(list);
  for (size_t at = all.find(word); at != std::string_view::npos; at = all.find(word, at + 1)) {
    const bool starts = at == 0 || all[at - 1] == ' ';
    const size_t end = at + word.size();
    if (starts && (end == all.size() || all[end] == ' ')) return true;
  }
  return false;
}

template <class F>
F gl_function(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

}  // namespace

PartialPresent::PartialPresent(SDL_Renderer* renderer)
    : renderer_(renderer), window_(renderer ? SDL_RenderGetWindow(renderer) : nullptr) {
  SDL_RendererInfo info{};
  const char* video = SDL_GetCurrentVideoDriver();
  if (!window_ || !video || std::strcmp(video, "x11") != 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::strcmp(info.name, "opengl") != 0 || !SDL_GL_GetCurrentContext() || SDL_GL_GetCurrentWindow() != window_)
    return;
  using CurrentContext = void* (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using QueryExtensions = const char* (*)(void*, int);
  auto display = gl_function<CurrentDisplay>("glXGetCurrentDisplay");
  auto drawable = gl_function<CurrentDrawable>("glXGetCurrentDrawable");
  auto context = gl_function<CurrentContext>("glXGetCurrentContext");
  auto query_context = gl_function<QueryContext>("glXQueryContext");
  auto extensions = gl_function<QueryExtensions>("glXQueryExtensionsString");
  if (!display || !drawable || !context || !query_context || !extensions) return;
  void* dpy = display();
  void* ctx = context();
  int screen = 0;
  if (!dpy || !ctx || drawable() == 0 || query_context(dpy, ctx, kGlxScreen, &screen) != 0) return;
  // A GL loader hands out a function for any name; only the extension list says it works.
  if (!has_word(extensions(dpy, screen), "GLX_MESA_copy_sub_buffer")) return;
  current_display_ = display;
  current_drawable_ = drawable;
  copy_sub_buffer_ = gl_function<CopySubBuffer>("glXCopySubBufferMESA");
}

bool PartialPresent::copy(const std::vector<PixelRect>& areas, int height) const {
  if (!ok()) return false;
  SDL_RenderFlush(renderer_);
  if (SDL_GL_GetCurrentWindow() != window_) return false;
  void* dpy = current_display_();
  unsigned long drawable = current_drawable_();
  if (!dpy || drawable == 0) return false;
  // GLX counts y up from the bottom; the copy flushes GL first.
  for (const PixelRect& a : areas)
    if (a.w > 0 && a.h > 0) copy_sub_buffer_(dpy, drawable, a.x, height - a.y - a.h, a.w, a.h);
  return true;
}

}  // namespace platform
