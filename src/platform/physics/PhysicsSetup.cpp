// Installs this module's service and declares its components to the registry.
#include "platform/engine/Engine.hpp"
#include "platform/physics/PhysicsSetup.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

void install_physics(Engine& engine) {
  engine.install<PhysicsSystem>(engine);
  Registry r(engine.types());
  // "enabled" is read for every component by the scene loader.
  r.component<BoxCollider>("BoxCollider")
      .field("size", &BoxCollider::size)
      .field("offset", &BoxCollider::offset)
      .field("trigger", &BoxCollider::trigger);
  r.component<Rigidbody>("Rigidbody")
      .field("kinematic", &Rigidbody::kinematic)
      .field("gravity_scale", &Rigidbody::gravity_scale)
      .field("velocity", &Rigidbody::velocity);
}

}  // namespace platform
