#include "platform/physics/BoxCollider.hpp"

#include <cmath>

#include "platform/app/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

Rect BoxCollider::world_rect() const {
  Vec2 local = size;
  if (local.x == 0 || local.y == 0)
    if (auto* s = object().get<Sprite>()) local = s->size;
  Vec3 scale = object().lossy_scale();
  float w = std::fabs(local.x * scale.x), h = std::fabs(local.y * scale.y);
  float r = object().rotation() * kDegToRad;
  float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  float half_w = (w * c + h * s) / 2, half_h = (w * s + h * c) / 2;
  Vec3 p = object().transform_point({offset.x, offset.y, 0});
  return {{p.x - half_w, p.y - half_h}, {p.x + half_w, p.y + half_h}};
}

void BoxCollider::on_activation_changed(bool active) {
  if (!active || listed_) return;
  if (auto* system = engine().try_system<PhysicsSystem>()) {
    system->add(*this);
    listed_ = true;
  }
}

}  // namespace platform
