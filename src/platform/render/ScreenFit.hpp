// How a view meets the screen: the 3:2 design frame is scaled uniformly to fit the
// screen and centred; a wider or taller screen shows more world at the sides or top.
// Render backends and pointer input share this one rule.
#pragma once
#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"

namespace platform {

struct ScreenFit {
  static constexpr float kDesignAspect = 1.5f;  // 12 x 8 world units

  ScreenFit(const View& view, float width_px, float height_px);

  float pixels_per_unit() const { return scale; }
  Vec2 screen_to_world(float px, float py) const;  // px right, py down from the top-left
  Vec2 world_to_screen(Vec2 world) const;
  // The world rectangle the whole screen shows.
  Rect visible_world() const;

  View view;
  float width = 1, height = 1;
  float scale = 1;  // pixels per world unit
};

}  // namespace platform
