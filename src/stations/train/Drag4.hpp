// A switch strip of the strip panel: it slides along its own rail only, and every press
// counts in the game state; the release after the fourth press brings the panel's close
// control "Next1".
#pragma once
#include <string>

#include "helpers/Drag.hpp"
#include "platform/core/Math.hpp"
#include "platform/engine/Behaviour.hpp"

class Drag4 : public platform::Behaviour {
 public:
  // The rail's ends, for the strip's centre.
  static constexpr float kMinX = -2.87f;
  static constexpr float kMaxX = 2.92f;

  DragNotification& action_down() { return ActionDownEvent; }
  DragNotification& action_move() { return ActionMoveEvent; }
  DragNotification& action_up() { return ActionUpEvent; }

  void on_press() override;
  void on_drag() override;
  void on_release() override;

  // The rail height of a strip by its name; false for any other name.
  static bool row_height(const std::string& strip, float& y);

 private:
  platform::Vec3 pointer_world() const;

  platform::Vec3 offset{0, 0, 0};
  DragNotification ActionDownEvent;
  DragNotification ActionMoveEvent;
  DragNotification ActionUpEvent;
};
