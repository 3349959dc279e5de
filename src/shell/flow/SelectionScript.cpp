#include "shell/flow/SelectionScript.hpp"

#include <string>

#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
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


void SelectionScript::start() {
  platform::Engine& e = engine();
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
      e.scene().find(s.map_object).need_child(std::string(s.map_object) + " label").need<platform::UiText>().set_text(s.label);
    });
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const char* key = rows[i].unlock_key;
    if (!key) continue;
    e.guard(this, std::string("unlock ") + key, [&] { unlock(key, rows[i + 1]); });
  }
  e.scene().find("BGS").need<platform::Sound>().set_volume(0.3f);
}

void SelectionScript::unlock(const std::string& key, const StationInfo& lit) {
  if (engine().preferences().get_int(key) != 1) return;
  light(engine().scene().find(lit.map_object));
  for (const StationInfo& other : stations(engine()))
    if (&other != &lit) engine().scene().find(other.map_object).need<platform::Animator>().set_enabled(false);
}

void SelectionScript::light(platform::GameObject& station) {
  tween::fade(station, 1.0f, 0.0f);
  station.need<platform::BoxCollider>().set_enabled(true);
  station.need<platform::Animator>().set_enabled(true);
  station.need<platform::ShinyEffect>().set_enabled(true);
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

void SelectionScript::FloorDone() { engine().scene().find("floor").need<platform::BoxCollider>().set_enabled(true); }
