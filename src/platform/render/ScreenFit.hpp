// How a view meets the screen: the 3:2 design frame is scaled uniformly to fit the
// screen and centred. The screen around it is the band: nothing of the world is drawn
// or touched there, only the scene's backdrop. Render backends and pointer input share
// this one rule.
#pragma once
#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"

namespace platform {

struct ScreenFit {
  static constexpr float kDesignWidth = 12, kDesignHeight = 8;  // world units at zoom 1
  static constexpr float kDesignAspect = kDesignWidth / kDesignHeight;

  ScreenFit(const View& view, float width_px, float height_px);

  Vec2 screen_to_world(float px, float py) const;  // px right, py down from the top-left
  Vec2 world_to_screen(Vec2 world) const;
  // The world rectangle the whole screen shows.
  Rect visible_world() const;
  // The world rectangle inside the design frame (the view's own box).
  static Rect frame_world(const View& view);
  Rect frame_world() const { return frame_world(view); }
  // The design frame on the screen, in whole pixels: the same rectangle for every view,
  // since a view always fills the frame.
  struct Pixels {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Pixels frame_pixels() const;

  View view;
  float width = 1, height = 1;
  float scale = 1;  // pixels per world unit
};

}  // namespace platform
