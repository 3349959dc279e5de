// A scripted player for one station: real input at the positions of named objects,
// from the station's first frame to its exit. Autoplay runs them in order; play tests
// run them alone.
#pragma once
#include <functional>
#include <string>

#include "platform/app/headless/HeadlessDriver.hpp"

struct PlayContext {
  platform::HeadlessDriver& driver;
  // Key moments for the screenshot tour; a no-op without a screenshot sink.
  std::function<void(const std::string&)> shot = [](const std::string&) {};
};

// Each plays its station from its first frame until the map (scene 2) is loaded again;
// false, with a log line saying where it stuck, when it cannot finish.
bool play_security_station(PlayContext& play);
bool play_token_station(PlayContext& play);
bool play_train_station(PlayContext& play);
