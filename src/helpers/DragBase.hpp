// What the four drag components share: the grab offset, the pointer's world position,
// the three notifications, and the hold itself. A hold ends with the release or, when
// the release never comes (the component removed, its object switched off or the
// scene left mid-drag), with the component: either way the cursor is shown again.
#pragma once
#include "helpers/DragNotification.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Unshared.hpp"
#include "platform/engine/Behaviour.hpp"

class DragBase : public platform::Behaviour {
 public:
  DragNotification& action_down() { return ActionDownEvent; }
  DragNotification& action_move() { return ActionMoveEvent; }
  DragNotification& action_up() { return ActionUpEvent; }

  void on_disable() override;

 protected:
  // The pointer in world units at depth 0.
  platform::Vec3 pointer_world() const;
  // At the press: the offset from the pointer to the object, the cursor shown or
  // hidden, then ActionDownEvent.
  void begin_hold(bool show_cursor);
  // Where the object is carried to now: the pointer plus the grab offset.
  platform::Vec3 carried_to() const { return pointer_world() + offset; }
  // At the release: the cursor shown, then ActionUpEvent.
  void end_hold();

  platform::Vec3 offset{0, 0, 0};
  DragNotification ActionDownEvent;
  DragNotification ActionMoveEvent;
  DragNotification ActionUpEvent;

 private:
  platform::Unshared<bool> held_{false};
};
