#include "game/autoplay/StationPlay.hpp"

bool play_security_station(PlayContext& /*play*/) { return false; }
