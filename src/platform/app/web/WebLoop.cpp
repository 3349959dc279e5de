#include "platform/app/web/WebLoop.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/app/sdl/CalmFrames.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/app/web/BrowserPage.hpp"
#include "platform/render/sdl/WindowRenderer.hpp"
#include "platform/store/PreferenceStore.hpp"

// Module.metroRunFrames and Module.metroFrames are defined in page.js. EM_JS takes the
// parameters' last words as their JavaScript names, so the frame function's type has
// a name.
using FrameFunction = double (*)(void*);
// JavaScript inside: left as written.
// clang-format off
EM_JS(void, metro_run_frames, (FrameFunction frame, void* loop), {
  Module.metroRunFrames(function() { return dynCall('di', frame, [loop]); });
});
EM_JS(void, metro_frames_shown, (double shown), { Module.metroFrames.shown = shown; });
// clang-format on

namespace platform {

namespace {

double run_frame(void* loop) { return static_cast<WebLoop*>(loop)->frame(); }

// Input waiting for the game (keys, text, pointer, touch), which the page's callbacks
// put straight into SDL's queue.
bool input_waiting() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE) > 0; }

}  // namespace

WebLoop::WebLoop(Application& app, SdlApp& window) : app_(app), window_(window), times_(app.engine().log()) {
  // The loop's frames run from the page's callbacks and must not yield inside: SDL
  // would give the browser a turn in every present, which the display callback
  // already does once the frame returns.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
}

void WebLoop::start() { metro_run_frames(run_frame, this); }

double WebLoop::frame() {
  const double t0 = web::page_ms();
  if (input_waiting()) last_input_ = t0;
  const uint64_t shown = window_.frames_presented();
  if (!window_.step()) {
    // The back key on the menu: the page offers to start again.
    // The page outlives the game, so the store is never destroyed: save what a failed
    // write left in memory now.
    if (PreferenceStore* store = app_.engine().try_preferences(); store && !store->flush())
      app_.engine().log().error("preferences: could not save the last changes; they are lost");
    times_.report();
    app_.engine().log().info("the game has ended");
    web::game_ended();
    return -1;
  }
  frame_done(web::page_ms() - t0);
  return wait_after(t0, window_.frames_presented() - shown);
}

double WebLoop::wait_after(double start, uint64_t shown) const {
  if (start - last_input_ < kLivelySeconds * 1000.0) return 0;
  if (shown > 0) {
    // A frame presented: calm only when it changed little.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
    if (!small_change(window_.backend()->last_redrawn_pixels(), w, h)) return 0;
  }
  // The window holds back a calm frame that comes sooner than this after the last.
  return std::max(1.0, kCalmFrameSeconds * 1000.0 - (web::page_ms() - start));
}

void WebLoop::frame_done(double ms) {
  Engine& e = app_.engine();
  if (!first_shown_ && window_.frames_presented() > 0) {
    first_shown_ = true;
    const double now = web::page_ms();
    e.log().info("first frame drawn after " + std::to_string(static_cast<int>(now)) + " ms of the page");
    web::first_frame_shown(now);
  }
  metro_frames_shown(static_cast<double>(window_.frames_presented()));
  times_.add(e.current_scene(), e.current_scene() >= 0 ? e.current_scene_name() : std::string(), ms);
}

}  // namespace platform
