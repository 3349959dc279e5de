// Mask rectangles and the choice of mask for a masked sprite.
#include "platform/render/SpriteMask.hpp"

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

Rect SpriteMask::world_rect() const {
  Vec2 local = size;
  // Only a size of zero on both sides falls back to the sprite; without one, the rectangle stays
  // zero-sized.
  if (local.x == 0 && local.y == 0)
    if (const Sprite* s = object().get<Sprite>()) local = s->size;
  return object().world_box(local);
}

const SpriteMask* SpriteMask::for_sprite(const Sprite& sprite, const std::vector<SpriteMask*>& live_masks) {
  if (live_masks.empty()) return nullptr;
  // Masks up the parent chain come first and need no overlap; the list's order matters only when
  // none of them is live.
  for (const GameObject* o = &sprite.object(); o; o = o->parent())
    for (auto* m : o->get_all<SpriteMask>())
      if (m->live()) return m;
  Rect bounds = sprite.world_bounds();
  for (const SpriteMask* m : live_masks)
    if (m->world_rect().overlaps(bounds)) return m;
  return nullptr;
}

}  // namespace platform
