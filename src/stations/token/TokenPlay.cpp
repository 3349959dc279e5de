#include "game/autoplay/StationPlay.hpp"

bool play_token_station(PlayContext& /*play*/) { return false; }
