// Drag and drop shared by the map strip, the security check's items and the ticket
// office's stamps. What it carries follows the finger while pressed; "floor" slides
// sideways only, everything else jumps home when let go.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Engine;
class Registry;
}  // namespace platform

// A notification without arguments; fired only when something listens.
class DragNotification {
 public:
  using Listener = std::function<void()>;
  int subscribe(Listener listener);
  void unsubscribe(int token);
  void fire() const;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_token_ = 1;
};

class Drag : public platform::Behaviour {
 public:
  // At either end of its slide, the map strip's outermost button stops this far from
  // the middle of the screen, world units.
  static constexpr float kFloorEndInside = 3.3f;

  DragNotification& action_down() { return ActionDownEvent; }
  DragNotification& action_move() { return ActionMoveEvent; }
  DragNotification& action_up() { return ActionUpEvent; }

  void awake() override;
  void on_press() override;
  void on_drag() override;
  void on_release() override;

  // A landed stamp: draws the imprint, plays "RubberStamp" and tells the station. The
  // landing removes this component, so the landing tween calls stamp_landed instead.
  void StampDone();
  static void stamp_landed(platform::Engine& engine);


 private:
  platform::Vec3 pointer_world() const;
  bool is_floor() const;
  void set_station_buttons(bool on);
  // The strip's horizontal range (min, max), from the buttons it carries.
  std::pair<float, float> floor_range() const;
  // The rubber stamps of the ticket office, tagged "Stamp1".."Stamp4".
  int stamp_number() const;
  void stamp_press();
  void stamp_landing();
  void stamp_release();

  platform::Vec3 screenPoint{0, 0, 0};
  platform::Vec3 offset{0, 0, 0};
  DragNotification ActionDownEvent;
  DragNotification ActionMoveEvent;
  DragNotification ActionUpEvent;
  platform::Vec2 Dft{0, 0};
};
