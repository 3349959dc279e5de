// Where the glint band is at a given moment.
#include "platform/render/ShinyEffect.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

DrawItem ShinyEffect::glint(const Rect& bounds, double time, const Picture& shape) const {
  constexpr float kTilt = -45;  // leaning like "/"
  const float root2 = std::sqrt(2.0f);
  Vec2 size = bounds.size();
  float length = size.y * root2 + width;
  // Half the horizontal extent of the tilted band: it starts and ends just off the sprite.
  float reach = (width + length) / (2 * root2);
  double period = kPeriod / std::max(speed, 0.01f);
  float t = static_cast<float>(std::fmod(std::max(time, 0.0), period) / period);

  DrawItem item;
  item.kind = DrawItem::Kind::Fill;
  item.center = {lerp(bounds.min.x - reach, bounds.max.x + reach, t), bounds.center().y};
  item.size = {width, length};
  item.rotation = kTilt;
  item.color = colour;
  item.clip = bounds;
  item.picture = shape;
  item.picture_rect = bounds;
  return item;
}

}  // namespace platform
