// A rectangle that takes pointer presses and trigger contacts. A size of 0 means
// "fitted to the object's sprite" (resolved when used).
#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {

class BoxCollider : public Component {
 public:
  Vec2 size{0, 0};  // world units at scale 1; 0 = the sprite's size
  Vec2 offset{0, 0};
  // A trigger reports the colliders that enter it (Behaviour::on_trigger_enter).
  bool trigger = false;

  BoxCollider() = default;

  // Axis-aligned world rectangle (rotation widens it to the rotated box's bounds).
  Rect world_rect() const;

 protected:
  void on_activation_changed(bool active) override;

 private:
  Unshared<bool> listed_;  // known to the PhysicsSystem
};

}  // namespace platform
