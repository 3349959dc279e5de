// Declares the behaviours of the token counter station to the scene-file registry.
#pragma once
#include "shell/autoplay/StationModule.hpp"

namespace platform {
class Registry;
}

void register_token_behaviours(platform::Registry& registry);

// The station's registration: its types and its scripted player.
StationModule token_station();
