// The fit rule between the design frame and the screen.
#include "platform/render/ScreenFit.hpp"

#include <algorithm>

namespace platform {

ScreenFit::ScreenFit(const View& v, float width_px, float height_px)
    : view(v), width(std::max(width_px, 1.0f)), height(std::max(height_px, 1.0f)) {
  float half_h = std::max(view.half_height, 1e-4f);
  float frame_h = 2 * half_h, frame_w = frame_h * kDesignAspect;
  scale = std::min(width / frame_w, height / frame_h);
}

Vec2 ScreenFit::screen_to_world(float px, float py) const {
  return {view.center.x + (px - width / 2) / scale, view.center.y - (py - height / 2) / scale};
}

Vec2 ScreenFit::world_to_screen(Vec2 world) const {
  return {width / 2 + (world.x - view.center.x) * scale, height / 2 - (world.y - view.center.y) * scale};
}

Rect ScreenFit::visible_world() const {
  Vec2 a = screen_to_world(0, height), b = screen_to_world(width, 0);
  return {a, b};
}

}  // namespace platform
