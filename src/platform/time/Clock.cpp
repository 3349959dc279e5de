/*
 * Advances real and game time by one frame's clamped delta, game time standing still while held.
 */
#include "platform/time/Clock.hpp"

#include <algorithm>

namespace platform {

void Clock::advance(double real_seconds) {
  unscaled_delta_ = std::clamp(real_seconds, 0.0, kMaxDelta);
  delta_ = held() ? 0.0 : unscaled_delta_ * time_scale_;
  time_ += delta_;
  real_time_ += unscaled_delta_;
  ++frame_;
}

}  // namespace platform
