// The stations in map order, and the scenes the game names. The map's launch and
// unlock display, each station's exit and the autoplay all read this one table:
// adding a station is its folder, its scene file and one row here.
#pragma once
#include <array>
#include <string_view>

struct PlayContext;

// Each station's scripted player (defined in its own folder): from the station's first
// frame until the map is loaded again; false, with a log line, when it gets stuck.
bool play_security_station(PlayContext& play);
bool play_token_station(PlayContext& play);
bool play_ticket_station(PlayContext& play);
bool play_cafe_station(PlayContext& play);
bool play_train_station(PlayContext& play);

namespace scenes {
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kMap = "1.selection";
}  // namespace scenes

struct StationInfo {
  const char* map_object;  // its button on the map, a child of the strip
  const char* scene;       // its name in the scene list
  // Written as 1 when it is finished; it lights the next station. Null: none.
  const char* unlock_key;
  // Whether the map's `Adds` becomes active as it launches the station.
  bool ad_moment;
  // Null while the station has no scripted player.
  bool (*play)(PlayContext&);
};

inline constexpr std::array<StationInfo, 5> kStationTable = {{
    {"SecurtyCheck", "security", "Sel1", true, play_security_station},
    {"Token", "3.Token", "Sel2", true, play_token_station},
    {"Ticketoffice", "ticket", "Sel3", true, play_ticket_station},
    {"cafe", "cafe", "Sel4", true, play_cafe_station},
    {"SimulationTrain", "train", nullptr, false, play_train_station},
}};

// A station's row by its map object; a name not in the table does not compile where
// it is used as a constant.
constexpr const StationInfo& station(std::string_view map_object) {
  for (const StationInfo& s : kStationTable)
    if (map_object == s.map_object) return s;
  throw "no such station";
}

// Where a station's leave control stops when it slides in.
inline constexpr float kLeaveShownX = 4.3f;
