/*
 * Gives the physics step a collider's world rectangle and enters the collider in its list once, on
 * activation.
 */
#include "platform/physics/BoxCollider.hpp"


#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

Rect BoxCollider::world_rect() const {
  Vec2 local = size;
  // One zero side is enough: {2, 0} takes the sprite's whole size.
  if (local.x == 0 || local.y == 0)
    if (auto* s = object().get<Sprite>()) local = s->size;
  return object().world_box(local, offset);
}

void BoxCollider::on_activation_changed(bool active) {
  if (!active || listed_) return;
  if (auto* system = engine().try_system<PhysicsSystem>()) {
    system->add(*this);
    listed_ = true;
  }
}

}  // namespace platform
