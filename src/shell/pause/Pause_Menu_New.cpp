/*
 * Slides five buttons out of "PauseBtn" and back into it, switching the colliders of its children
 * and the Adds object along with them. Home, restart, back and rate each start a routine that
 * waits kExitWait before it loads a scene or opens the store link; facebook() acts at once.
 */
#include "shell/pause/Pause_Menu_New.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/flow/Stations.hpp"

namespace tween = platform::tween;

namespace {

constexpr float kSlide = 0.5f;

}  // namespace

void Pause_Menu_New::pause() {
  platform::Scene& s = engine().scene();
  const bool right = Right;
  // Four buttons stop at local y -0.9, -1.8, -2.7 and -3.6, one step of 0.9 apart; "home" takes
  // the same step sideways.
  tween::move_local_y(s.find("rate"), -2.7f, kSlide);
  tween::move_local_y(s.find("back"), -1.8f, kSlide);
  tween::move_local_x(s.find("home"), right ? -0.9f : 0.9f, kSlide);
  tween::move_local_y(s.find("restart"), -0.9f, kSlide);
  tween::move_local_y(s.find("close"), -3.6f, kSlide);
  set_children_colliders(true);
  Adds.get().set_active(true);
}

void Pause_Menu_New::close() {
  platform::Scene& s = engine().scene();
  // Off from the start of the slide, not at its end, so that a button on its way back in takes no
  // press.
  set_children_colliders(false);
  for (const char* name : {"rate", "back", "home", "restart", "close"})
    tween::move(s.find(name), s.find("PauseBtn").position(), kSlide);
  Adds.get().set_active(false);
}

// Every child, named button or not.
void Pause_Menu_New::set_children_colliders(bool on) {
  platform::GameObject& button = engine().scene().find("PauseBtn");
  // The collider is used without a check, so an object newly placed under "PauseBtn" has to carry
  // a BoxCollider too.
  for (size_t i = 0; i < button.child_count(); ++i) button.child(i).need<platform::BoxCollider>().set_enabled(on);
}

void Pause_Menu_New::home() { start_routine(w_home()); }
void Pause_Menu_New::restart() { start_routine(w_restart()); }
void Pause_Menu_New::back() { start_routine(w_back()); }
void Pause_Menu_New::rate() { start_routine(w_rate()); }

platform::Routine Pause_Menu_New::w_home() {
  co_await platform::wait(kExitWait);
  engine().load_scene(scenes::kMenu);
}

platform::Routine Pause_Menu_New::w_restart() {
  co_await platform::wait(kExitWait);
  engine().load_scene(engine().current_scene());
}

platform::Routine Pause_Menu_New::w_back() {
  co_await platform::wait(kExitWait);
  engine().load_scene(scenes::kMap);
}

platform::Routine Pause_Menu_New::w_rate() {
  co_await platform::wait(kExitWait);
  engine().system<platform::LinkGate>().open_link_setting("store_url");
}

// The social page is a setting until the promotion links arrive.
void Pause_Menu_New::facebook() {
  engine().log().info(engine().settings().get_string("facebook_url"));
  engine().system<platform::LinkGate>().open_link_setting("facebook_url");
}
