#include "shell/flow/SelectionScript.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "helpers/Drag.hpp"
#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UiText.hpp"

using morvek_namespace::morvek;
namespace tween = platform::tween;

bool SelectionScript::flagS = false;

namespace {
// The slide to the next station: long enough to be followed by eye.
constexpr float kSlideSeconds = 0.9f;
constexpr float kSlideDelay = 0.3f;
}  // namespace


void SelectionScript::start() {
  platform::Engine& e = engine();
  const bool again = flagS;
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
  const auto rows = stations(e);
  for (const StationInfo& s : rows)
    e.guard(this, std::string("label ") + s.map_object, [&] {
      platform::GameObject& button = e.scene().find(s.map_object);
      button.need_child(std::string(s.map_object) + " label").need<platform::UiText>().set_text(s.label);
    });
  next_station_ = 0;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const char* key = rows[i].unlock_key;
    if (!key) continue;
    e.guard(this, std::string("unlock ") + key, [&] {
      if (unlock(key, rows[i + 1])) next_station_ = i + 1;
    });
  }
  e.guard(this, "hint the next station", [this] { hint_next_station(); });
  // On the first entry the slide-in runs first; FloorDone follows it with this.
  if (again) e.guard(this, "show the next station", [this] { show_next_station(); });
  // The music comes from the loading scene; a run started on a later scene has none.
  if (platform::GameObject* music = e.scene().try_find("BGS")) music->need<platform::Sound>().set_volume(0.3f);
}

bool SelectionScript::unlock(const std::string& key, const StationInfo& lit) {
  if (engine().preferences().get_int(key) != 1) return false;
  light(engine().scene().find(lit.map_object));
  for (const StationInfo& other : stations(engine()))
    if (&other != &lit) engine().scene().find(other.map_object).need<platform::Animator>().set_enabled(false);
  return true;
}

void SelectionScript::show_next_station() {
  platform::GameObject& strip = engine().scene().find("floor");
  const float station_x = engine().scene().find(stations(engine())[next_station_].map_object).local_position().x;
  // The station at the middle of the frame, as far as the strip reaches.
  const auto [min_x, max_x] = strip.need<Drag>().floor_range();
  const float to = std::clamp(-station_x, min_x, max_x);
  if (std::fabs(strip.position().x - to) < 0.01f) return;
  tween::move_x(strip, to, kSlideSeconds).delay(kSlideDelay).ease(tween::Ease::InOutQuad);
}

void SelectionScript::light(platform::GameObject& station) {
  tween::fade(station, 1.0f, 0.0f);
  station.need<platform::BoxCollider>().set_enabled(true);
  station.need<platform::Animator>();
  station.need<platform::ShinyEffect>();
  platform::arm(station, true);
}

void SelectionScript::hint_next_station() {
  // Of the lit stations only the next to play is the move to show.
  const auto rows = stations(engine());
  for (const StationInfo& s : rows) platform::hint::disarm(engine().scene().find(s.map_object));
  if (next_station_ < rows.size()) platform::hint::arm_tap(engine().scene().find(rows[next_station_].map_object));
}

void SelectionScript::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(scenes::kMenu);
}

void SelectionScript::SelectionBtn(int Select) { start_routine(launch(Select)); }

platform::Routine SelectionScript::launch(int Select) {
  platform::Engine& e = engine();
  const auto rows = stations(e);
  if (Select < 1 || Select > static_cast<int>(rows.size())) co_return;
  const StationInfo& s = rows[static_cast<size_t>(Select - 1)];
  morvek::hit(e, s.map_object);
  morvek::click(e);
  co_await platform::wait(1.0);
  e.load_scene(s.scene);
  if (s.ad_moment) Adds.get().set_active(true);
}

void SelectionScript::FloorDone() {
  engine().scene().find("floor").need<platform::BoxCollider>().set_enabled(true);
  show_next_station();
}
