// A button in the world: pressing its object's collider and letting go over that same
// collider fires the binding. While pressed the object shrinks a little as feedback.
// One with a pull (a handle in a slot) also fires, once, when dragged from the press
// as far as the pull along its direction.
#pragma once
#include "platform/engine/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

class TapButton : public Behaviour {
 public:
  static constexpr float kPressedScale = 0.92f;

  Binding on_tap;
  // World units; zero: taps only.
  Vec2 pull{0, 0};

  TapButton() = default;
  // A copy starts unpressed.

  bool pressed() const { return pressed_; }

  void on_press() override;
  void on_drag() override;
  void on_release() override;
  void on_disable() override;

 private:
  // Puts back the scale the object had at the press; false when not pressed.
  bool restore();

  Unshared<bool> pressed_;
  Unshared<Vec3> rest_scale_;
  Unshared<Vec2> press_at_;
};

}  // namespace platform
