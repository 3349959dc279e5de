// The desktop window front end: an SDL window (resizable, F11 for fullscreen) whose
// renderer draws the game, events fed to the input service, F5 to reload the current
// scene file. The program calls step() once per frame; it never blocks beyond the
// display's pace (vsync, else a 60 Hz wait for events). A frame that would look like
// the last one is not drawn again, so a still screen costs next to nothing, and one
// that differs in a few places is redrawn only there.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/DrawList.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/sdl/SdlHandles.hpp"
union SDL_Event;

namespace platform {

class Application;
class WindowRenderer;
class SdlInput;

struct WindowOptions {
  std::string title = "Little Metro";
  int width = 1200, height = 800;  // window points
  bool fullscreen = false;
  bool vsync = true;
  // The host calls step() at the display's pace (the browser's frame callback), so
  // step() never waits itself.
  bool host_paced = false;
  // Every frame drawn whole and presented, even one like the last (to tell a fault of
  // the partial redraw from one of the drawing).
  bool full_redraw = false;
  // Only the changed areas copied to the window where the driver can; off: they are
  // drawn on a canvas that is copied to the window whole.
  bool partial_present = true;
};

class SdlApp {
 public:
  SdlApp(Application& app, WindowOptions options = {});
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;
  ~SdlApp();

  // False when no window could be made (logged); the program runs headless then.
  bool ok() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  WindowRenderer* backend() const { return backend_; }
  // One frame: events, the engine step by the real time since the last one, draw,
  // present. False once the window is closed or the game asked to quit.
  bool step();
  // Draws and presents the current state, handling window events only (autoplay
  // drives the input): for HeadlessDriver::set_after_frame.
  void show_frame();
  bool closed() const { return closed_; }
  void toggle_fullscreen();
  uint64_t frames_presented() const { return presented_; }
  uint64_t frames_skipped() const { return skipped_; }

  // A display to open a window on: on desktop Linux an X11 or Wayland session, and
  // not the dummy video driver.
  static bool display_available();
  // Ends SDL for good (its per-thread state too); the last thing the program does.
  static void quit_sdl();

 private:
  void handle(const SDL_Event& e, bool with_input);
  void update_screen_size();
  void draw_and_present();
  void pace();

  Application& app_;
  WindowOptions options_;
  OwnedWindow window_;
  OwnedRenderer renderer_;             // goes before the window
  WindowRenderer* backend_ = nullptr;  // owned by the render service
  std::unique_ptr<SdlInput> input_;
  bool video_started_ = false;
  bool closed_ = false;
  bool minimised_ = false;
  uint64_t presented_ = 0, skipped_ = 0;
  DrawList shown_;  // what the window shows now
  // The frame being made; it and the builder's storage are kept between frames.
  DrawList next_;
  DrawListScratch scratch_;
  bool dirty_ = true;  // the window needs drawing whatever the scene does
  uint64_t last_counter_ = 0, frame_start_ = 0;
  uint64_t last_input_ = 0, last_present_ = 0;  // performance counter
};

}  // namespace platform
