/*
 * Turns changes of activation and of the enabled switch into awake, on_enable and on_disable, each
 * run through the engine's guard. Both paths share enabled_delivered_, so the two enable hooks
 * alternate whichever change comes first. Routines and delayed calls go to the scheduler under
 * this component's id, which stop_all_routines passes to stop_owner.
 */
#include "platform/engine/Behaviour.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {

void Behaviour::on_activation_changed(bool active) {
  Engine& e = engine();
  if (active) {
    if (!awoken_) {
      awoken_ = true;
      e.guard(this, "awake", [this] { awake(); });
    }
    // Tested after awake, which may have disabled or removed this behaviour, or already brought
    // about on_enable through set_enabled.
    if (enabled() && !enabled_delivered_ && !removed()) {
      enabled_delivered_ = true;
      e.guard(this, "on_enable", [this] { on_enable(); });
    }
  } else {
    if (enabled_delivered_) {
      enabled_delivered_ = false;
      e.guard(this, "on_disable", [this] { on_disable(); });
    }
    // A deactivated object's routines end, as its behaviours stop running.
    stop_all_routines();
  }
}

void Behaviour::set_enabled(bool on) {
  if (on == enabled()) return;
  Component::set_enabled(on);
  // Before awake only the switch changes; on_activation_changed reads it later and delivers
  // on_enable.
  if (removed() || !object().active_in_hierarchy() || !awoken_) return;
  if (on && !enabled_delivered_) {
    enabled_delivered_ = true;
    engine().guard(this, "on_enable", [this] { on_enable(); });
  } else if (!on && enabled_delivered_) {
    enabled_delivered_ = false;
    engine().guard(this, "on_disable", [this] { on_disable(); });
  }
}

void Behaviour::start_routine(Routine routine) {
  if (removed() || !object().active_in_hierarchy()) return;
  engine().start_routine(*this, std::move(routine));
}

void Behaviour::invoke(double seconds, std::function<void()> fn, std::string label) {
  engine().scheduler().call_after(id(), seconds, std::move(fn), type_name() + "." + label);
}

void Behaviour::stop_all_routines() { engine().scheduler().stop_owner(id()); }

}  // namespace platform
