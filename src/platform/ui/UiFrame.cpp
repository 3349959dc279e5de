/*
 * Maps points between the world, as the main camera views it, and a frame whose half height is
 * fixed, and measures element boxes.
 */
#include "platform/ui/UiFrame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"

namespace platform::ui_frame {

namespace {
constexpr float kFrameHalfHeight = 4;
}

Vec2 from_world(Engine& engine, Vec2 world) {
  View v = Camera::main_view(engine);
  // The floor keeps a view of zero height from dividing by zero. With a half height of 8, k is
  // 0.5, so a point 2 units right of the view centre lands at x = 1.
  float k = kFrameHalfHeight / std::max(v.half_height, 1e-4f);
  return (world - v.center) * k;
}

Vec2 to_world(Engine& engine, Vec2 frame) {
  View v = Camera::main_view(engine);
  return v.center + frame * (v.half_height / kFrameHalfHeight);
}

Rect box(const GameObject& object, Vec2 size) {
  Vec3 s = object.lossy_scale();
  // Absolute values keep the minimum corner below the maximum under a mirrored (negative) scale.
  // Rotation is not taken into account.
  Vec2 half{std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
  Vec2 c = object.position().xy();
  return {c - half, c + half};
}

}  // namespace platform::ui_frame
