// The stations in map order, and the scenes the game names. The map's launch, labels
// and unlock display, each station's exit and the autoplay all read this one table.
// Game data only: what each station's folder adds (its types, its scripted player) it
// registers itself. docs/ARCHITECTURE.md, "Adding a station", is the whole recipe.
#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/System.hpp"

namespace platform {
class Engine;
}

namespace scenes {
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kMap = "1.selection";
}  // namespace scenes

struct StationInfo {
  const char* map_object;  // its button on the map, a child of the strip
  const char* scene;       // its name in the scene list
  const char* label;       // the text under its button
  // Written as 1 when it is finished; it lights the next station. Null: none.
  const char* unlock_key;
  // Whether the map's `Adds` becomes active as it launches the station.
  bool ad_moment;
};

inline constexpr auto kStationTable = std::to_array<StationInfo>({
    {"SecurtyCheck", "security", "Security", "Sel1", true},
    {"Token", "3.Token", "Tokens", "Sel2", true},
    {"Ticketoffice", "ticket", "Tickets", "Sel3", true},
    {"cafe", "cafe", "Cafe", "Sel4", true},
    {"SimulationTrain", "train", "Train", "Sel5", false},
});

// A station's row by its map object; a name not in the table does not compile where
// it is used as a constant.
constexpr const StationInfo& station(std::string_view map_object) {
  for (const StationInfo& s : kStationTable)
    if (map_object == s.map_object) return s;
  throw "no such station";
}

// Another table for one engine (a test's extra station); without it the engine runs
// kStationTable.
class StationList : public platform::System {
 public:
  explicit StationList(std::vector<StationInfo> rows) : rows_(std::move(rows)) {}
  std::span<const StationInfo> rows() const { return rows_; }

 private:
  std::vector<StationInfo> rows_;
};

// The table this engine runs.
std::span<const StationInfo> stations(const platform::Engine& engine);
// The row whose scene is the current one; null on the map, the menu, a test scene.
const StationInfo* current_station(const platform::Engine& engine);
// The current station is finished: its unlock key lights the next one.
void finish_station(platform::Engine& engine);

// Where a station's leave control stops when it slides in.
inline constexpr float kLeaveShownX = 4.3f;
