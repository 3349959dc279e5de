// The token counter played as a child would, with real input at the positions of
// named objects.
#pragma once
#include "shell/autoplay/PlayContext.hpp"

// The whole station, from its first frame until the map is loaded again.
bool play_token_station(PlayContext& play);
