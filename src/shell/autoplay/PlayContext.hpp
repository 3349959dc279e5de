// What a scripted player holds: the headless driver that sends real input at the
// positions of named objects, and the screenshot hook. Each station's folder registers
// its player (StationModule); autoplay runs them in order, play tests alone.
#pragma once
#include <functional>
#include <string>

#include "platform/app/headless/HeadlessDriver.hpp"

struct PlayContext {
  platform::HeadlessDriver& driver;
  // Key moments for the screenshot tour; a no-op without a screenshot sink.
  std::function<void(const std::string&)> shot = [](const std::string&) {};
};
