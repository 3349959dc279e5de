// A player that knows nothing of the game but what the hint shows: it waits for the
// hand, then does exactly what the hand does (a tap, or a carry from one place to
// another) and nothing else. It plays the whole game from the loading screen.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"

struct HintPlayReport {
  // Game seconds spent in each scene visit, in order: {scene name, seconds}.
  std::vector<std::pair<std::string, double>> visits;
  int moves = 0;
  std::string stuck;  // empty unless the hand stopped coming
  // Given: a picture of each kind of hand the first time it shows (and of the stronger
  // cue once), taken half a second into its motion.
  std::function<void(const std::string&)> shot;
};

// Follows the hand until `done` holds (checked every frame); false when no hand shows
// for `patience` game seconds in a row.
bool follow_hints(platform::HeadlessDriver& driver, const std::function<bool()>& done, double patience,
                  HintPlayReport& report);

// From the loading screen until every station has been played in map order and the
// map is back after the last one.
bool run_hint_autoplay(platform::Application& app, platform::HeadlessDriver& driver, HintPlayReport& report);
