// The four corners of a box turned about its centre, in the order top-left, top-right,
// bottom-right, bottom-left of the unturned box when y points down (the y-up order is
// mirrored, which keeps the winding). The angle turns x towards y.
#pragma once
#include <array>
#include <cmath>

#include "platform/core/Math.hpp"

namespace platform {

inline std::array<Vec2, 4> quad_corners(Vec2 center, Vec2 size, float angle_rad) {
  float cs = std::cos(angle_rad), sn = std::sin(angle_rad);
  float hx = size.x / 2, hy = size.y / 2;
  const Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i)
    out[i] = {center.x + local[i].x * cs - local[i].y * sn, center.y + local[i].x * sn + local[i].y * cs};
  return out;
}

}  // namespace platform
