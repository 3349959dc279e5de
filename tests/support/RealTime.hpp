// Waiting on the machine's clock: a network request runs in real time, not on the
// game's fixed step.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/headless/HeadlessDriver.hpp"

namespace test_support {

// Steps frames until done or until real seconds pass.
inline bool frames_until(platform::HeadlessDriver& d, const std::function<bool()>& done, double real_seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(real_seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    d.frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace test_support
