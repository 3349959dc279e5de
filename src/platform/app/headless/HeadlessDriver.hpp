// Drives an engine without a window: a fixed frame step and scripted input at world
// points, as a player would give it. Used by tests, autoplay and benchmarks.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/core/Math.hpp"

namespace platform {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(Engine& engine, double step = Clock::kFixedStep) : engine_(engine), step_(step) {}

  Engine& engine() { return engine_; }
  void frame() {
    engine_.step(step_);
    if (after_frame_) after_frame_();
  }
  // Called after every frame the driver steps: a window front end draws and presents
  // here so that autoplay can be watched.
  void set_after_frame(std::function<void()> hook) { after_frame_ = std::move(hook); }
  const std::function<void()>& after_frame() const { return after_frame_; }
  void frames(int n);
  void seconds(double s);
  // Steps until the condition holds (checked before each frame); false on timeout.
  bool run_until(const std::function<bool()>& condition, double max_seconds);

  // Pointer (finger 0) at world points; each call is followed by one frame.
  void press(Vec2 world);
  void move(Vec2 world);
  void release(Vec2 world);
  void tap(Vec2 world);
  // Press at from, move in steps (a frame each), release at to.
  void drag(Vec2 from, Vec2 to, int steps = 20);
  // The world point a player would touch on a named active object: its collider's
  // centre, else its sprite's, else its UI element's (through the camera), else its
  // position. Throws Missing when absent.
  Vec2 point_of(const std::string& name) const;
  void tap_object(const std::string& name) { tap(point_of(name)); }
  // Second finger for pinches.
  void touch(int finger, Vec2 world, bool down);
  void hold_back(bool held);

 private:
  Engine& engine_;
  double step_;
  std::function<void()> after_frame_;
};

}  // namespace platform
