// The scripted player of each station, by its map object, as the stations registered them.
#pragma once
#include <string_view>

#include "shell/autoplay/PlayContext.hpp"

using StationPlayer = bool (*)(PlayContext& play);

// Null when the station has no player (yet) or is not a registered station.
StationPlayer player_of(std::string_view map_object);
