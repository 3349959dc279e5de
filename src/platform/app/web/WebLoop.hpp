// The browser front end's frame loop: the window front end stepped from the browser's
// display callback (it must never block: the page would freeze), timing each frame.
// While only small things move or nothing does and nobody gives input (CalmFrames.hpp),
// the loop asks for no display callback until the next calm frame is due: a still
// page costs the browser nothing between them. Input wakes it at once (page.js).
// A page cannot close itself: when the game quits, the page offers to start again.
#pragma once
#include <cstdint>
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
  // One display frame: input, game step, draw. Milliseconds until the next frame is
  // due (0: the next display frame), or below 0 once the game has ended.
  double frame();
  // For frames stepped elsewhere (autoplay): the time one took and the first-frame note.
  void frame_done(double ms);
  FrameTimes& times() { return times_; }

 private:
  // The wait after a frame that started at page time `start` and presented `shown`
  // frames (0 or 1).
  double wait_after(double start, uint64_t shown) const;

  Application& app_;
  SdlApp& window_;
  FrameTimes times_;
  bool first_shown_ = false;
  double last_input_ = -1e9;  // page ms
};

}  // namespace platform
