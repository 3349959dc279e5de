#include "shell/flow/SelectionScript.hpp"

#include <algorithm>
#include <string>

#include "helpers/Drag.hpp"
#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/tween/Tween.hpp"

using morvek_namespace::morvek;
namespace tween = platform::tween;

bool SelectionScript::flagS = false;


void SelectionScript::start() {
  platform::Engine& e = engine();
  flag_seen_ = flagS;
  if (flagS) {
    tween::kill_all(e);
    platform::GameObject& strip = e.scene().find("floor");
    strip.need<platform::BoxCollider>().set_enabled(true);
    // Its slide-in is for the first entry: played out at once, it never overwrites a drag.
    if (auto* slide = strip.get<platform::Animator>()) slide->advance(slide->clip.length);
  } else {
    flagS = true;
  }
  // Each check is independent: a missing station ends only its own.
  // A finished station lights the next one and stops the others' animations.
  for (size_t i = 0; i + 1 < kStationTable.size(); ++i) {
    const char* key = kStationTable.at(i).unlock_key;
    e.guard(this, std::string("unlock ") + key, [&] { unlock(key, kStationTable.at(i + 1)); });
  }
  e.guard(this, "hint the next station", [&] { hint_next_station(); });
  e.scene().find("BGS").need<platform::Sound>().set_volume(0.3f);
}

void SelectionScript::unlock(const std::string& key, const StationInfo& lit) {
  if (engine().preferences().get_int(key) != 1) return;
  light(engine().scene().find(lit.map_object));
  for (const StationInfo& other : kStationTable)
    if (&other != &lit) engine().scene().find(other.map_object).need<platform::Animator>().set_enabled(false);
}

void SelectionScript::light(platform::GameObject& station) {
  tween::fade(station, 1.0f, 0.0f);
  station.need<platform::BoxCollider>().set_enabled(true);
  platform::arm(station, true);
}

void SelectionScript::hint_next_station() {
  // The one still animating is the one to play next.
  for (const StationInfo& s : kStationTable) {
    platform::GameObject& station = engine().scene().find(s.map_object);
    auto* animator = station.get<platform::Animator>();
    if (animator && animator->enabled() && station.need<platform::BoxCollider>().enabled()) {
      platform::hint::arm_tap(station);
      // Back on the map, the strip shows it (the first entry's slide-in shows the first).
      if (flag_seen_) bring_into_view(station);
    } else {
      platform::hint::disarm(station);
    }
  }
}

void SelectionScript::bring_into_view(platform::GameObject& station) {
  platform::GameObject& strip = engine().scene().find("floor");
  platform::Vec3 p = strip.position();
  p.x = std::clamp(-station.local_position().x, Drag::kFloorMinX, Drag::kFloorMaxX);
  strip.set_position(p);
}

void SelectionScript::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(scenes::kMenu);
}

void SelectionScript::SelectionBtn(int Select) { start_routine(launch(Select)); }

platform::Routine SelectionScript::launch(int Select) {
  if (Select < 1 || Select > static_cast<int>(kStationTable.size())) co_return;
  const StationInfo& s = kStationTable.at(static_cast<size_t>(Select - 1));
  platform::Engine& e = engine();
  morvek::hit(e, s.map_object);
  morvek::click(e);
  co_await platform::wait(1.0);
  e.load_scene(s.scene);
  if (s.ad_moment) Adds.get().set_active(true);
}

void SelectionScript::FloorDone() { engine().scene().find("floor").need<platform::BoxCollider>().set_enabled(true); }
