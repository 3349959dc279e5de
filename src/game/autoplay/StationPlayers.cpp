/*
 * Finds a station's player by searching the registered modules in turn; the first match wins.
 */
#include "game/autoplay/StationPlayers.hpp"

#include "game/StationModules.hpp"

StationPlayer player_of(std::string_view map_object) {
  for (const StationModule& m : station_modules())
    if (map_object == m.map_object) return m.play;
  return nullptr;
}
