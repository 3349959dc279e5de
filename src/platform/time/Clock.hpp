// The frame clock: game time advances by the frame's delta (capped) times the global
// time scale, so a time scale of 0 freezes every wait, tween and animation.
#pragma once
#include <cstdint>

namespace platform {

class Clock {
 public:
  // A long stall (debugger, app in background) must not fast-forward the game.
  static constexpr double kMaxDelta = 0.1;
  static constexpr double kFixedStep = 1.0 / 60.0;

  void advance(double real_seconds);
  double time() const { return time_; }    // game seconds since start
  double delta() const { return delta_; }  // game seconds of this frame
  double unscaled_delta() const { return unscaled_delta_; }
  double real_time() const { return real_time_; }
  uint64_t frame() const { return frame_; }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
  // A hold stands game time still whatever the time scale is (a full-screen ad): a
  // scene that sets the time scale to 1 cannot lift it. Holds are counted.
  void hold() { ++holds_; }
  void release() { holds_ = holds_ > 0 ? holds_ - 1 : 0; }
  bool held() const { return holds_ > 0; }

 private:
  double time_ = 0, delta_ = 0, unscaled_delta_ = 0, real_time_ = 0;
  uint64_t frame_ = 0;
  float time_scale_ = 1;
  int holds_ = 0;
};

}  // namespace platform
