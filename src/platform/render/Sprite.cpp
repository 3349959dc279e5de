/*
 * Builds picture ids from an atlas and a frame name, and answers where a sprite lies and whether
 * it shows; without an atlas, choosing a frame throws before the picture changes.
 */
#include "platform/render/Sprite.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace platform {

void Sprite::set_frame(const std::string& frame) {
  if (atlas.empty()) throw Missing("atlas of the sprite on '" + object().path() + "' (frame '" + frame + "')");
  image.id = "atlas/" + atlas + "#" + frame;
}

Rect Sprite::world_bounds() const { return object().world_box(size); }

bool Sprite::shown() const { return live() && visible && !image.empty() && color.a > 0; }

}  // namespace platform
