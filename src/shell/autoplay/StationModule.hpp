// What a station's folder hands the game: its types for the scene files and its
// scripted player. Each folder stations/<dir> defines `StationModule <dir>_station()`;
// the build lists the folders (game/StationModules.hpp), so no central file names them.
#pragma once

struct PlayContext;

namespace platform {
class Registry;
}

struct StationModule {
  const char* map_object;  // its row in the station table
  void (*register_types)(platform::Registry& registry);
  // From the station's first frame until the map is loaded again; false, with a log
  // line, when it gets stuck. Null while the station has no player.
  bool (*play)(PlayContext& play);
};
