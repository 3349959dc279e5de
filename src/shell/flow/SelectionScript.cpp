#include "shell/flow/SelectionScript.hpp"

#include <string>

#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/app/Engine.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/tween/Tween.hpp"

using morvek_namespace::morvek;
namespace tween = platform::tween;

bool SelectionScript::flagS = false;

namespace {

struct Launch {
  const char* station;
  int scene;
  bool adds;
};

// Which key lights which station, and whose animations it stops.
struct Unlock {
  const char* key;
  const char* lit;
  const char* dimmed[4];
};

constexpr Unlock kUnlocks[4] = {
    {"Sel1", "Token", {"cafe", "SimulationTrain", "SecurtyCheck", "Ticketoffice"}},
    {"Sel2", "Ticketoffice", {"cafe", "SimulationTrain", "SecurtyCheck", "Token"}},
    {"Sel3", "cafe", {"Ticketoffice", "SimulationTrain", "SecurtyCheck", "Token"}},
    {"Sel4", "SimulationTrain", {"Ticketoffice", "cafe", "SecurtyCheck", "Token"}},
};

constexpr Launch kLaunches[5] = {
    {"SecurtyCheck", 3, true}, {"Token", 4, true}, {"Ticketoffice", 5, true}, {"cafe", 6, true},
    {"SimulationTrain", 7, false},
};

}  // namespace

void SelectionScript::start() {
  platform::Engine& e = engine();
  if (flagS) {
    tween::kill_all(e);
    e.scene().find("floor").need<platform::BoxCollider>().set_enabled(true);
  } else {
    flagS = true;
  }
  // Each check is independent: a missing station ends only its own.
  for (const Unlock& u : kUnlocks) e.guard(this, std::string("unlock ") + u.key, [&] { unlock(u.key, u.lit, u.dimmed); });
  e.scene().find("BGS").need<platform::Sound>().set_volume(0.3f);
}

void SelectionScript::unlock(const std::string& key, const char* lit, const char* const (&dimmed)[4]) {
  if (engine().preferences().get_int(key) != 1) return;
  light(engine().scene().find(lit));
  for (const char* name : dimmed) engine().scene().find(name).need<platform::Animator>().set_enabled(false);
}

void SelectionScript::light(platform::GameObject& station) {
  tween::fade(station, 1.0f, 0.0f);
  station.need<platform::BoxCollider>().set_enabled(true);
  station.need<platform::Animator>().set_enabled(true);
  station.need<platform::ShinyEffect>().set_enabled(true);
}

void SelectionScript::update() {
  if (engine().system<platform::InputSystem>().back_key_held()) engine().load_scene(1);
}

void SelectionScript::SelectionBtn(int Select) { start(launch(Select)); }

platform::Routine SelectionScript::launch(int Select) {
  if (Select < 1 || Select > 5) co_return;
  const Launch& l = kLaunches[Select - 1];
  platform::Engine& e = engine();
  morvek::hit(e, l.station);
  morvek::click(e);
  co_await platform::wait(1.0);
  e.load_scene(l.scene);
  if (l.adds) Adds.get().set_active(true);
}

void SelectionScript::FloorDone() { engine().scene().find("floor").need<platform::BoxCollider>().set_enabled(true); }
