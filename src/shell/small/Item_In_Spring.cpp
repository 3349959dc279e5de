/*
 * Records the object's x and y when enabled, then starts a delayed move to pos; disabling restores
 * the recorded place.
 */
#include "shell/small/Item_In_Spring.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/tween/Tween.hpp"

namespace tween = platform::tween;

void Item_In_Spring::on_enable() {
  oldPosition = object().position().xy();
  // OutBack carries the object slightly past pos before it settles.
  tween::move(object(), pos, time).ease(tween::Ease::OutBack).delay(delay);
}

void Item_In_Spring::on_disable() { object().set_position({oldPosition.x, oldPosition.y, 0}); }
