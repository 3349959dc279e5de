/*
 * Moves a body by gravity and velocity, and enters it once in the physics list.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsSystem.hpp"

namespace platform {

void Rigidbody::integrate(float seconds) {
  if (kinematic || seconds <= 0) return;
  // Velocity changes first: from rest at scale 1, 0.1 s gives -0.981 and a move of -0.0981.
  velocity.y += kGravity * gravity_scale * seconds;
  Vec3 p = object().position();
  object().set_position({p.x + velocity.x * seconds, p.y + velocity.y * seconds, p.z});
}

void Rigidbody::on_activation_changed(bool active) {
  if (!active || listed_) return;
  if (auto* system = engine().try_system<PhysicsSystem>()) {
    system->add(*this);
    listed_ = true;
  }
}

}  // namespace platform
