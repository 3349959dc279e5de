// Plays the game as far as its stations are built, with real pointer input at the
// positions of named objects: loading, menu, map, then each station and back to the map.
#pragma once
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"

// What a run came to, for the line the program prints.
struct AutoplaySummary {
  int played = 0;    // stations entered
  int finished = 0;  // of those, played to the map again
};

// True when every built station was completed and the map was reached again.
bool run_autoplay(platform::Application& app, platform::HeadlessDriver& driver, AutoplaySummary* summary = nullptr);
