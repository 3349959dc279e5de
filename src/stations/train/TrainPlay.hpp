// The steps of a scripted player through the train cab, each with real input at the
// positions of named objects. play_train_station runs them in order; tests and the
// benchmark run them one by one. Each returns false, with a log line saying where it
// stuck.
#pragma once
#include <string>

#include "shell/autoplay/PlayContext.hpp"

namespace train_play {

// From the scene's first frame until "Map1" can be tapped.
bool open(PlayContext& play);
// Taps "Map1", then "Map2", and waits for the lever control to wake.
bool set_route(PlayContext& play);
// Opens the lever panel, presses the lever `presses` times; "next" has grown when
// presses >= 5 and the call waits for it.
bool work_lever(PlayContext& play, int presses = 5);
// Taps "next" and waits for the strip control to wake.
bool close_lever(PlayContext& play);
// Opens the strip panel.
bool open_strips(PlayContext& play);
// Drags the strip ("Button3") to the world x, along its rail.
bool slide_strip(PlayContext& play, const std::string& strip, float to_x);
// Waits for "Next1" to grow, taps it and waits for the ignition to wake.
bool close_strips(PlayContext& play);
// The ignition, then the handle; waits until both end controls have arrived.
bool depart(PlayContext& play);

}  // namespace train_play

// The whole station, from its first frame until the map is loaded again.
bool play_train_station(PlayContext& play);
