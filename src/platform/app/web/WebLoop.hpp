// The browser front end's frame loop: the window front end stepped from the browser's
// display callback (it must never block: the page would freeze), timing each frame.
// A page cannot close itself: when the game quits, the page offers to start again.
#pragma once
#include <functional>

#include "platform/app/web/FrameTimes.hpp"

namespace platform {

class Application;
class SdlApp;

class WebLoop {
 public:
  WebLoop(Application& app, SdlApp& window);
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // Hands the loop to the browser and returns; the loop must outlive the page.
  void start();
  // One display frame: input, game step, draw.
  void frame();
  // For frames stepped elsewhere (autoplay): the time one took and the first-frame note.
  void frame_done(double ms);
  FrameTimes& times() { return times_; }

 private:
  Application& app_;
  SdlApp& window_;
  FrameTimes times_;
  bool first_shown_ = false;
};

}  // namespace platform
