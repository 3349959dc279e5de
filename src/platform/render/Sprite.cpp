#include "platform/render/Sprite.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"

namespace platform {

void Sprite::set_frame(const std::string& frame) {
  if (atlas.empty()) throw Missing("atlas of the sprite on '" + object().path() + "' (frame '" + frame + "')");
  image.id = "atlas/" + atlas + "#" + frame;
}

Rect Sprite::world_bounds() const {
  Vec3 scale = object().lossy_scale();
  float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
  float r = object().rotation() * kDegToRad;
  float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  float half_w = (w * c + h * s) / 2, half_h = (w * s + h * c) / 2;
  Vec3 p = object().position();
  return {{p.x - half_w, p.y - half_h}, {p.x + half_w, p.y + half_h}};
}

bool Sprite::shown() const { return live() && visible && !image.empty() && color.a > 0; }

}  // namespace platform
