// The player's way through the shell: from the loading screen to the map, and from the
// map into a station.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "shell/autoplay/PlayContext.hpp"

// The named scene is the current one, with no load pending.
bool in_scene(platform::Engine& e, std::string_view name);
// A station's scene (any row of the table) is the current one, with no load pending:
// a player starts on whichever station it was launched into.
bool at_station(platform::Engine& e);

// Waits out the loading screen, taps play on the menu, waits until the strip can be
// dragged. False (with a log line) when a step does not come. in_menu, when given,
// runs in the menu before play is tapped; false stops there.
bool reach_map(PlayContext& play, const std::function<bool()>& in_menu = {});
// Slides the strip until the station is near the middle, then taps it and waits for
// its scene.
bool launch_station(PlayContext& play, const std::string& station);
// Waits until the map is the current scene and its strip is draggable.
bool wait_for_map(PlayContext& play);
