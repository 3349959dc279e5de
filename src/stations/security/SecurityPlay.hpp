// The steps of a scripted player through the security check, each with real input at
// the positions of named objects. play_security_station runs them in order; tests run
// them one by one. Each returns false, with a log line saying where it stuck.
#pragma once
#include <string>

#include "shell/autoplay/PlayContext.hpp"

namespace security_play {

// Opens a panel with its icon ("FloorIcon", "ChairIcon") and waits for its scroll to end.
bool open_panel(PlayContext& play, const std::string& icon);
// Taps an option of the open panel ("Floor2", "Chair1") and waits for its copy to land.
bool pick(PlayContext& play, const std::string& option);
// From the scene's first frame to the working area.
bool decorate(PlayContext& play, int floor, int chairs);
// One passenger: waits for the scanner button, presses it, waits for the laser's end;
// a named screenshot shortly after the press.
bool scan_passenger(PlayContext& play, const std::string& shot = "");
// One bag: waits for the bag-scan button and presses it.
bool scan_bag(PlayContext& play, const std::string& shot = "");
// Waits until the items can be touched.
bool wait_for_inspection(PlayContext& play);
// Drags an item ("Item1") onto the basket and holds it there until it is taken.
bool put_in_basket(PlayContext& play, const std::string& item);
// Waits for the leave button and presses it; true once the map is loaded.
bool leave(PlayContext& play);

}  // namespace security_play

// The whole station, from its first frame until the map is loaded again.
bool play_security_station(PlayContext& play);
