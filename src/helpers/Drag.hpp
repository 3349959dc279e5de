// Drag and drop shared by the map strip, the security check's items and the ticket
// office's stamps. What it carries follows the finger while pressed; "floor" slides
// sideways only, everything else jumps home when let go.
#pragma once
#include <utility>

#include "helpers/DragBase.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Engine;
class Registry;
}  // namespace platform

class Drag : public DragBase {
 public:
  // At either end of its slide, the map strip's outermost button stops this far from
  // the middle of the screen, world units.
  static constexpr float kFloorEndInside = 3.3f;

  // The strip's horizontal range (min, max), from the buttons it carries.
  std::pair<float, float> floor_range() const;

  void awake() override;
  void on_press() override;
  void on_drag() override;
  void on_release() override;
  void on_disable() override;

  // A landed stamp: draws the imprint, plays "RubberStamp" and tells the station. The
  // landing removes this component, so the landing tween calls stamp_landed instead.
  void StampDone();
  static void stamp_landed(platform::Engine& engine);

 private:
  bool is_floor() const;
  void set_station_buttons(bool on);
  // A press and release in one place on the strip, over a station not yet open.
  void tap_on_dimmed_station();
  static constexpr float kTapSlop = 0.25f;
  // The rubber stamps of the ticket office, tagged "Stamp1".."Stamp4".
  int stamp_number() const;
  void stamp_press();
  void stamp_landing();
  void stamp_release(platform::Vec2 dropped);
  // A carried thing draws above everything it passes, its neighbours too, until the
  // hold ends.
  void lift(bool up);

  platform::Vec2 Dft{0, 0};
  platform::Unshared<bool> lifted_{false};
  platform::Unshared<platform::Vec2> press_point_;
};
