#include "stations/cafe/CountdownDial.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace cafe {

void CountdownDial::update() {
  if (seconds <= 0) return;
  const float gone = static_cast<float>(seconds - timer.get().timeLeft) / static_cast<float>(seconds);
  // Clockwise, as a clock's hand goes.
  hand.get().set_rotation(-360.0f * std::clamp(gone, 0.0f, 1.0f));
}

}  // namespace cafe
