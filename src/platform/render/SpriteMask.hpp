// A rectangle on an object that masked sprites show through: a sprite whose mask
// interaction is VisibleInsideMask is drawn only inside an enabled mask.
#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {

class Sprite;

class SpriteMask : public Component {
 public:
  Vec2 size{0, 0};  // world units at scale 1; zero: the size of the object's sprite

  // Axis-aligned world rectangle of the (rotated, scaled) mask.
  Rect world_rect() const;
  // The enabled mask a masked sprite shows through: the nearest one on its object or
  // an ancestor, else the first in scene order whose rectangle overlaps the sprite.
  // Null: the sprite is not drawn.
  static const SpriteMask* for_sprite(const Sprite& sprite, const std::vector<SpriteMask*>& live_masks);
};

}  // namespace platform
