/*
 * Finds the row of the station being played by matching the current scene's name against the
 * engine's table, and records its finish in the preference store.
 */
#include "shell/flow/Stations.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"

std::span<const StationInfo> stations(const platform::Engine& engine) {
  if (const auto* list = engine.try_system<StationList>()) return list->rows();
  return kStationTable;
}

const StationInfo* current_station(const platform::Engine& engine) {
  if (engine.current_scene() < 0) return nullptr;
  const std::string& name = engine.current_scene_name();
  for (const StationInfo& s : stations(engine))
    if (name == s.scene) return &s;
  return nullptr;
}

void finish_station(platform::Engine& engine) {
  const StationInfo* s = current_station(engine);
  // Does nothing outside a station or for a row with a null key.
  if (s && s->unlock_key) engine.preferences().set_int(s->unlock_key, 1);
}
