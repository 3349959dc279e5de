// Declares the behaviours of the security check station to the scene-file registry.
#pragma once
#include "shell/autoplay/StationModule.hpp"

namespace platform {
class Registry;
}

void register_security_behaviours(platform::Registry& registry);

// The station's registration: its types and its scripted player.
StationModule security_station();
