/*
 * Looks up the HintSystem through the object's own scene and engine on each call and passes the
 * call on; where none is installed, nothing happens. arm() also switches the control's own
 * components before it tells the service.
 */
#include "platform/hint/Hint.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/HintSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/render/ShinyEffect.hpp"

namespace platform {

namespace {

HintSystem* service(const GameObject& o) { return o.scene().engine().try_system<HintSystem>(); }

}  // namespace

namespace hint {

void arm_tap(GameObject& control) {
  if (auto* h = service(control)) h->arm_tap(control);
}

void arm_drag(GameObject& item, GameObject& target) {
  if (auto* h = service(item)) h->arm_drag(item, target);
}

void disarm(GameObject& control) {
  if (auto* h = service(control)) h->disarm(control);
}

void disarm_all(GameObject& any_in_scene) {
  if (auto* h = service(any_in_scene)) h->disarm_all();
}

void not_this_one(GameObject& thing) {
  if (auto* h = service(thing)) h->not_this_one(thing);
}

}  // namespace hint

// Components the object lacks are skipped. Repeating on=true adds no second move, since the
// service ignores duplicates; on=false also drops any drag that carries this control.
void arm(GameObject& control, bool on) {
  if (auto* b = control.get<TapButton>()) b->set_enabled(on);
  if (auto* a = control.get<Animator>()) a->set_enabled(on);
  if (auto* s = control.get<ShinyEffect>()) s->set_enabled(on);
  if (on) {
    hint::arm_tap(control);
  } else {
    hint::disarm(control);
  }
}

}  // namespace platform
