#include "platform/app/web/WebLoop.hpp"

#include <emscripten.h>

#include <string>

#include "platform/app/Application.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/app/web/BrowserPage.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace platform {

WebLoop::WebLoop(Application& app, SdlApp& window) : app_(app), window_(window), times_(app.engine().log()) {}

void WebLoop::start() {
  // 0 frames a second: the browser's display callback; no simulated endless loop, so
  // the caller's stack unwinds normally.
  emscripten_set_main_loop_arg([](void* loop) { static_cast<WebLoop*>(loop)->frame(); }, this, 0, 0);
}

void WebLoop::frame() {
  const double t0 = web::page_ms();
  if (!window_.step()) {
    // The back key on the menu: the page offers to start again.
    emscripten_cancel_main_loop();
    // The page outlives the game, so the store is never destroyed: save what a failed
    // write left in memory now.
    if (PreferenceStore* store = app_.engine().try_preferences(); store && !store->flush())
      app_.engine().log().error("preferences: could not save the last changes; they are lost");
    times_.report();
    app_.engine().log().info("the game has ended");
    web::game_ended();
    return;
  }
  frame_done(web::page_ms() - t0);
}

void WebLoop::frame_done(double ms) {
  Engine& e = app_.engine();
  if (!first_shown_ && window_.frames_presented() > 0) {
    first_shown_ = true;
    const double now = web::page_ms();
    e.log().info("first frame drawn after " + std::to_string(static_cast<int>(now)) + " ms of the page");
    web::first_frame_shown(now);
  }
  times_.add(e.current_scene(), e.current_scene() >= 0 ? e.current_scene_name() : std::string(), ms);
}

}  // namespace platform
