// Declares the behaviours of the ticket office station to the scene-file registry.
#pragma once
#include "shell/autoplay/StationModule.hpp"

namespace platform {
class Registry;
}

void register_ticket_behaviours(platform::Registry& registry);

// The station's registration: its types and its scripted player.
StationModule ticket_station();
