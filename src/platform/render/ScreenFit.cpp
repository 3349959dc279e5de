// The fit rule between the design frame and the screen.
#include "platform/render/ScreenFit.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The floor keeps a zero or negative half height from making the frame height zero, which the
// constructor divides by.
float half_height_of(const View& v) { return std::max(v.half_height, 1e-4f); }
}  // namespace

ScreenFit::ScreenFit(const View& v, float width_px, float height_px)
    : view(v), width(std::max(width_px, 1.0f)), height(std::max(height_px, 1.0f)) {
  float frame_h = 2 * half_height_of(view), frame_w = frame_h * kDesignAspect;
  // The smaller ratio wins, so the whole frame fits. With a half height of 4 the frame is 12 x 8
  // units; on 1200 x 1000 pixels the ratios are 100 and 125, and the scale is 100.
  scale = std::min(width / frame_w, height / frame_h);
}

Vec2 ScreenFit::screen_to_world(float px, float py) const {
  return {view.center.x + (px - width / 2) / scale, view.center.y - (py - height / 2) / scale};
}

Vec2 ScreenFit::world_to_screen(Vec2 world) const {
  return {width / 2 + (world.x - view.center.x) * scale, height / 2 - (world.y - view.center.y) * scale};
}

Rect ScreenFit::visible_world() const {
  // World y grows upwards and screen y downwards, so the bottom-left pixel corner gives the
  // minimum and the top-right the maximum.
  Vec2 a = screen_to_world(0, height), b = screen_to_world(width, 0);
  return {a, b};
}

Rect ScreenFit::frame_world(const View& v) {
  float hh = half_height_of(v), hw = hh * kDesignAspect;
  return {{v.center.x - hw, v.center.y - hh}, {v.center.x + hw, v.center.y + hh}};
}

namespace {
// A centred w x h box on the screen in whole pixels, each edge rounded on its own.
ScreenFit::Pixels centred_pixels(float width, float height, float w, float h) {
  // Adding a half and taking the floor rounds negative edges the same way as positive ones, where
  // a plain cast would go towards zero.
  auto px = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
  int x0 = px((width - w) / 2), y0 = px((height - h) / 2);
  int x1 = px((width + w) / 2), y1 = px((height + h) / 2);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

ScreenFit::Pixels ScreenFit::frame_pixels() const {
  float frame_h = 2 * half_height_of(view) * scale, frame_w = frame_h * kDesignAspect;
  return centred_pixels(width, height, frame_w, frame_h);
}

Rect ScreenFit::bleed_world(const View& v) {
  float hh = half_height_of(v), hw = hh * kDesignAspect;
  // Each side grows from the frame's other side: with hh 4 and hw 6, bw is about 9.48 and bh is
  // 4.5.
  float bw = hh * kWidestAspect, bh = hw / kTallestAspect;
  return {{v.center.x - bw, v.center.y - bh}, {v.center.x + bw, v.center.y + bh}};
}

ScreenFit::Pixels ScreenFit::bleed_pixels() const {
  float frame_h = 2 * half_height_of(view) * scale, frame_w = frame_h * kDesignAspect;
  // On 1200 x 1000 with a scale of 100, the frame is 1200 x 800 and h is 900, leaving 50 pixels
  // above and below.
  float w = std::min(width, frame_h * kWidestAspect), h = std::min(height, frame_w / kTallestAspect);
  return centred_pixels(width, height, w, h);
}

}  // namespace platform
