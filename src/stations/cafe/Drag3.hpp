// The cafe's drag component, on each item of the counter and on "Cup": the item
// follows the finger while held and jumps back to where it was picked up when let go.
// The items are seen only while carried.
#pragma once
#include "helpers/Drag.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/core/Math.hpp"


class Drag3 : public platform::Behaviour {
 public:
  DragNotification& action_down() { return ActionDownEvent; }
  DragNotification& action_move() { return ActionMoveEvent; }
  DragNotification& action_up() { return ActionUpEvent; }

  void on_press() override;
  void on_drag() override;
  void on_release() override;
  // A served item loses this behaviour mid-hold; the release never comes then.
  void on_destroy() override;


 private:
  // Let go on a customer who did not order it.
  bool offered_to_someone_else() const;
  platform::Vec3 pointer_world() const;
  void end_hold();

  platform::Vec3 offset{0, 0, 0};
  DragNotification ActionDownEvent;
  DragNotification ActionMoveEvent;
  DragNotification ActionUpEvent;
  bool held_ = false;
};
