// The window, its renderer and the per-frame event loop.
#include "platform/app/sdl/SdlApp.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/app/Application.hpp"
#include "platform/app/sdl/CalmFrames.hpp"
#include "platform/app/sdl/SdlInput.hpp"
#include "platform/render/Damage.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/sdl/WindowRenderer.hpp"

namespace platform {

namespace {

constexpr double kMinFrameSeconds = 1.0 / 62.0;  // the limiter, when vsync does not pace us

double seconds(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool SdlApp::display_available() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
#else
  return true;
#endif
}

void SdlApp::quit_sdl() { SDL_Quit(); }

SdlApp::SdlApp(Application& app, WindowOptions options)
    : app_(app), options_(std::move(options)), input_(std::make_unique<SdlInput>(app.engine())) {
  Log& log = app_.engine().log();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log.error(std::string("cannot start SDL video: ") + SDL_GetError());
    return;
  }
  video_started_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                 options_.height, flags));
  if (!window_) {
    log.error(std::string("cannot open a window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), 300, 200);
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    log.error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    window_.reset();
    return;
  }
  PictureFolders folders = PictureFolders::defaults();
  folders.art = app_.options().asset_dir / "art";
  auto backend = std::make_unique<WindowRenderer>(renderer_.get(), log, folders);
  backend_ = backend.get();
  if (!options_.partial_present) backend->set_partial_present(false);
  app_.engine().system<RenderSystem>().set_backend(std::move(backend));
  update_screen_size();
  // UI text fields switch it on when focused.
  SDL_StopTextInput();
  last_counter_ = SDL_GetPerformanceCounter();
}

SdlApp::~SdlApp() {
  if (backend_) {
    // Its textures belong to the renderer destroyed below.
    if (auto* render = app_.engine().try_system<RenderSystem>(); render && render->backend() == backend_)
      render->set_backend(nullptr);
    backend_ = nullptr;
  }
  renderer_.reset();
  window_.reset();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlApp::update_screen_size() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);  // the points mouse events use
  app_.engine().system<RenderSystem>().set_screen(w, h);
}

void SdlApp::toggle_fullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  update_screen_size();
}

void SdlApp::handle(const SDL_Event& e, bool with_input) {
  switch (e.type) {
    case SDL_QUIT: closed_ = true; return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          update_screen_size();
          dirty_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          minimised_ = false;
          dirty_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (with_input) input_->release_all();
          break;
        default: break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      dirty_ = true;  // the canvas lost what it held
      return;
    case SDL_KEYDOWN:
      if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11) {
        toggle_fullscreen();
        return;
      }
      if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_F5) {
        if (with_input) app_.reload_scene_file();
        return;
      }
      break;
    default: break;
  }
  if (with_input) {
    if (e.type != SDL_WINDOWEVENT && e.type != SDL_QUIT) last_input_ = SDL_GetPerformanceCounter();
    input_->handle(e);
  }
}

void SdlApp::pace() {
  if (options_.host_paced) return;
  // Vsync already waits in present; this only holds back a display that does not, and
  // wakes at once for input.
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start_) /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < kMinFrameSeconds) SDL_WaitEventTimeout(nullptr, static_cast<int>((kMinFrameSeconds - spent) * 1000.0));
}

void SdlApp::draw_and_present() {
  if (!renderer_ || !backend_) return;
  build_draw_list(app_.engine(), next_, scratch_);
  const DrawList& list = next_;
  // Pictures drawn from rasters of another size are drawn again once their size holds:
  // until then the window does not show what the scene does.
  const std::vector<PixelRect>& unsettled = backend_->unsettled();
  const bool partial = !dirty_ && !options_.full_redraw;
  if (partial && unsettled.empty() && same_frame(list, shown_)) {
    ++skipped_;
    return;
  }
  std::optional<std::vector<PixelRect>> areas;
  if (partial) areas = backend_->changes(list, shown_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  if (areas) {
    for (const PixelRect& r : unsettled) add_area(*areas, r, w, h);
    cap_areas(*areas);
  }
  uint64_t now = SDL_GetPerformanceCounter();
  double since_input = seconds(last_input_, now), since_present = seconds(last_present_, now);
  if (areas && since_input > kLivelySeconds && since_present < kCalmFrameSeconds) {
    // Only small things move (a pulse, a glint) and nobody is playing: a third of the
    // rate is smooth enough for them and costs a third. What is not drawn stays in
    // `areas` of the next frame, which is compared with what the window shows.
    size_t area = 0;
    for (const PixelRect& r : *areas) area += static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
    if (static_cast<double>(area) <= kCalmShare * static_cast<double>(w) * static_cast<double>(h)) {
      ++skipped_;
      return;
    }
  }
  backend_->draw_frame(list, areas);
  last_present_ = now;
  backend_->present();
  std::swap(shown_, next_);
  dirty_ = false;
  ++presented_;
}

bool SdlApp::step() {
  if (!window_ || closed_) return false;
  frame_start_ = SDL_GetPerformanceCounter();
  SDL_Event e;
  if (minimised_) {
    // Nothing is seen: sleep until something happens, a few frames a second at most.
    if (SDL_WaitEventTimeout(&e, 100)) handle(e, true);
  }
  while (SDL_PollEvent(&e)) handle(e, true);
  if (closed_) return false;

  uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - last_counter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  last_counter_ = now;
  app_.step(dt);
  if (app_.quit_requested()) return false;
  input_->sync_text_input();
  input_->sync_cursor();
  if (!minimised_) draw_and_present();
  pace();
  return true;
}

void SdlApp::show_frame() {
  if (!window_ || closed_) return;
  frame_start_ = SDL_GetPerformanceCounter();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, false);
  if (closed_ || minimised_) return;
  draw_and_present();
  pace();
  last_counter_ = SDL_GetPerformanceCounter();
}

}  // namespace platform
