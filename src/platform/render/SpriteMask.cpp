// Mask rectangles and the choice of mask for a masked sprite.
#include "platform/render/SpriteMask.hpp"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

Rect SpriteMask::world_rect() const {
  Vec2 local = size;
  if (local.x == 0 && local.y == 0)
    if (const Sprite* s = object().get<Sprite>()) local = s->size;
  Vec3 scale = object().lossy_scale();
  float w = std::fabs(local.x * scale.x), h = std::fabs(local.y * scale.y);
  float r = object().rotation() * kDegToRad;
  float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  float half_w = (w * c + h * s) / 2, half_h = (w * s + h * c) / 2;
  Vec3 p = object().position();
  return {{p.x - half_w, p.y - half_h}, {p.x + half_w, p.y + half_h}};
}

const SpriteMask* SpriteMask::for_sprite(const Sprite& sprite, const std::vector<SpriteMask*>& live_masks) {
  if (live_masks.empty()) return nullptr;
  for (const GameObject* o = &sprite.object(); o; o = o->parent())
    for (auto* m : o->get_all<SpriteMask>())
      if (m->live()) return m;
  Rect bounds = sprite.world_bounds();
  for (const SpriteMask* m : live_masks)
    if (m->world_rect().overlaps(bounds)) return m;
  return nullptr;
}

}  // namespace platform
