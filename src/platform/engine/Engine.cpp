/*
 * Runs the game a frame at a time and keeps a fault in one hook from stopping the rest. step()
 * advances the clock, runs input, behaviours, scheduled work and the tween, animation and physics
 * phases, then ends with removals, a requested scene load and the late phase. The hooks called
 * here go through guard(), which logs a fault and returns. The engine is also the scene's host:
 * before the scene frees an object it calls back here, so that the last hooks run and the
 * scheduler and systems let go of it.
 */
#include "platform/engine/Engine.hpp"

#include <stdexcept>

#include "platform/engine/Settings.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace platform {

Engine::Engine(uint32_t seed) : random_(seed), scheduler_(clock_), scene_(*this, *this) {}

Engine::~Engine() {
  // Hooks of the last scene still run, while every service is alive.
  scene_.clear_all();
  // Comes last because the hooks just run may have started routines or delayed calls.
  scheduler_.stop_all();
}

void Engine::set_preferences(std::unique_ptr<PreferenceStore> store) { preferences_ = std::move(store); }

PreferenceStore& Engine::preferences() const {
  if (!preferences_) throw Missing("preference store");
  return *preferences_;
}

const Settings& Engine::settings() const {
  static const Settings kNone;
  return settings_ ? *settings_ : kNone;
}

// Missing and std::out_of_range derive from std::exception, so the general catch must stay last.
// On a fault who is read after work() has run, so it must outlive the call; a null who leaves just
// op to name the place in the message.
void Engine::guard(const Component* who, std::string_view op, const std::function<void()>& work) {
  auto report = [&](LogLevel level, const std::string& what) {
    std::string message =
        who ? who->type_name() + "." + std::string(op) + " on '" + who->object().path() + "'" : std::string(op);
    message += ": " + what;
    // A fault in an every-frame hook would otherwise flood the log.
    if (warned_.insert(message).second) log_.write(level, message);
  };
  try {
    work();
  } catch (const Missing& m) {
    report(LogLevel::Warning, std::string("missing ") + m.what());
  } catch (const std::out_of_range& e) {
    report(LogLevel::Warning, std::string("missing list entry (") + e.what() + ")");
  } catch (const std::exception& e) {
    report(LogLevel::Error, std::string("failed: ") + e.what());
  }
}

void Engine::call_after(ComponentId owner, double seconds, std::function<void()> fn, std::string label) {
  scheduler_.call_after(owner, seconds, std::move(fn), std::move(label));
}

void Engine::start_routine(Behaviour& owner, Routine routine) {
  Scene* scene = &scene_;
  ComponentId id = owner.id();
  scheduler_.start(id, owner.type_name() + " routine", std::move(routine),
                   [this, scene](ComponentId who, const std::string& label, const std::function<void()>& work) {
                     guard(scene->get(who), label, work);
                   });
}

void Engine::run_phase(Phase phase) {
  for (auto& s : system_order_) s->step(phase);
}

void Engine::update_behaviours() {
  std::vector<Behaviour*> live = scene_.live_components<Behaviour>();
  // Hooks may remove or disable any of these, so ids are kept and looked up again before each
  // call. A behaviour added by a hook is not in the list and gets its start() in a later frame.
  std::vector<ComponentId> ids;
  ids.reserve(live.size());
  for (auto* b : live) ids.push_back(b->id());
  // Every pending start runs before any update of this frame.
  for (auto id : ids) {
    auto* b = static_cast<Behaviour*>(scene_.get(id));
    if (b && b->live() && !b->started_) {
      // Set before the call, so a start() that throws is not tried again each frame; update()
      // still runs afterwards.
      b->started_ = true;
      guard(b, "start", [b] { b->start(); });
    }
  }
  for (auto id : ids) {
    auto* b = static_cast<Behaviour*>(scene_.get(id));
    if (b && b->live() && b->started_) guard(b, "update", [b] { b->update(); });
  }
}

void Engine::step(double real_seconds) {
  clock_.advance(real_seconds);
  run_phase(Phase::Input);
  // Held (a full-screen ad): behaviours, routines, tweens, animators and trigger
  // contacts stand still; input (the ad's own controls), removals, a scene load asked
  // for before and the late services still run.
  if (!clock_.held()) {
    update_behaviours();
    Scene* scene = &scene_;
    scheduler_.tick(
        [scene](ComponentId owner) {
          // Serial 0: owned by the object itself (removal after a delay).
          return owner.serial == 0 ? scene->get(owner.object) != nullptr : scene->alive(owner);
        },
        [this, scene](ComponentId who, const std::string& label, const std::function<void()>& work) {
          guard(scene->get(who), label, work);
        });
    run_phase(Phase::Tweens);
    run_phase(Phase::Animation);
    run_phase(Phase::Physics);
  }
  scene_.flush_removals();
  apply_scene_load();
  run_phase(Phase::Late);
}

void Engine::set_scene_list(std::vector<SceneEntry> list, SceneBuilder builder) {
  scene_list_ = std::move(list);
  scene_builder_ = std::move(builder);
}

void Engine::load_scene(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(scene_list_.size())) {
    // Said with where it was asked, since the index itself comes from code or data.
    log_.error("no scene with build index " + std::to_string(build_index) + " (the scene list has " +
               std::to_string(scene_list_.size()) + "; asked " +
               (current_scene_ >= 0 ? "in " + scene_list_.at(current_scene_).file.string() : std::string("at start")) +
               ")");
    return;
  }
  // The request is just noted here; a later one made before it is applied replaces it.
  pending_scene_ = build_index;
}

void Engine::load_scene(std::string_view name) {
  for (size_t i = 0; i < scene_list_.size(); ++i)
    if (scene_list_[i].name == name) return load_scene(static_cast<int>(i));
  log_.error("no scene named '" + std::string(name) + "'");
}

void Engine::reload_scene() {
  if (current_scene_ >= 0) pending_scene_ = current_scene_;
}

const std::string& Engine::current_scene_name() const {
  static const std::string none;
  return current_scene_ >= 0 ? scene_list_.at(current_scene_).name : none;
}

void Engine::load_scene_now(int build_index) {
  load_scene(build_index);
  apply_scene_load();
}

void Engine::apply_scene_load() {
  if (pending_scene_ < 0) return;
  // Taken and cleared before any hook or the builder runs, so a load they ask for is kept instead
  // of being wiped.
  int index = pending_scene_;
  pending_scene_ = -1;
  for (auto& s : system_order_) s->on_scene_unloading();
  scene_.clear_non_persistent();
  // Set after the clearing, so on_destroy hooks still see the old scene's name.
  current_scene_ = index;
  if (scene_builder_) scene_builder_(*this, scene_list_.at(index));
  for (auto& s : system_order_) s->on_scene_loaded();
  // A load asked for while the new scene was being built waits for the next frame.
}

void Engine::behaviour_gone(Component& component) {
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    // on_disable comes before on_destroy, and goes just to a behaviour that was told it was
    // enabled; the flag is cleared first so it is not delivered twice. One that never awoke gets
    // no on_destroy.
    if (b->enabled_delivered_) {
      b->enabled_delivered_ = false;
      guard(b, "on_disable", [b] { b->on_disable(); });
    }
    if (b->awoken_) guard(b, "on_destroy", [b] { b->on_destroy(); });
  }
  // Follows the hooks, so routines and calls they started for this component are stopped too.
  scheduler_.stop_owner(component.id());
  for (auto& s : system_order_) s->on_component_removed(component);
}

void Engine::component_removed(Component& component) { behaviour_gone(component); }

void Engine::object_removed(GameObject& object) {
  for (auto& c : object.components()) behaviour_gone(*c);
  scheduler_.stop_object(object.id());
  for (auto& s : system_order_) s->on_object_removed(object);
}

}  // namespace platform
