// A body the physics step moves: dynamic bodies fall under gravity and move by their
// velocity; kinematic ones are moved only by code (drags, tweens). Either kind makes
// its object's colliders report trigger entries.
#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {

class Rigidbody : public Component {
 public:
  static constexpr float kGravity = -9.81f;  // world units / s^2, along y

  bool kinematic = false;
  float gravity_scale = 1;
  Vec2 velocity;  // world units / s

  Rigidbody() = default;

  // One step of seconds of game time (semi-implicit Euler on the world position).
  void integrate(float seconds);

 protected:
  void on_activation_changed(bool active) override;

 private:
  Unshared<bool> listed_;  // known to the PhysicsSystem
};

}  // namespace platform
