/*
 * Makes one hold out of a press and a release, with held_ telling on_disable whether a hold was
 * cut short. In that case the cursor comes back but ActionUpEvent does not fire.
 */
#include "helpers/DragBase.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

platform::Vec3 DragBase::pointer_world() const {
  platform::Vec2 p = platform::input::pointer_world(engine());
  return platform::Vec3{p.x, p.y, 0.0f};
}

void DragBase::begin_hold(bool show_cursor) {
  // Kept for the whole hold, so the object does not jump to the pointer.
  offset = object().position() - pointer_world();
  held_ = true;
  platform::input::set_cursor_visible(engine(), show_cursor);
  ActionDownEvent.fire();
}

void DragBase::end_hold() {
  held_ = false;
  platform::input::set_cursor_visible(engine(), true);
  ActionUpEvent.fire();
}

void DragBase::on_disable() {
  if (!held_) return;
  held_ = false;
  platform::input::set_cursor_visible(engine(), true);
}
