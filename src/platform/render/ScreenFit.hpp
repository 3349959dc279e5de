// How a view meets the screen: the 3:2 design frame is scaled uniformly to fit the
// screen and centred. The frame is the safe area: all play happens and every control
// lies inside it, and only there are presses taken. Around it the scene's art goes on
// into the bleed, up to a 21:9 screen sideways and a 4:3 one upwards; beyond the bleed
// the screen is letterboxed (the band), and what waits "off screen" waits there. The
// widest is the 2560 x 1080 of monitors and phones sold as 21:9.
// Render backends and pointer input share this one rule.
#pragma once
#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"

namespace platform {

struct ScreenFit {
  static constexpr float kDesignWidth = 12, kDesignHeight = 8;  // world units at zoom 1
  static constexpr float kDesignAspect = kDesignWidth / kDesignHeight;
  static constexpr float kWidestAspect = 64.0f / 27, kTallestAspect = 4.0f / 3;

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
  // The world rectangle the art must cover: the frame widened to the widest and heightened
  // to 4:3 about its centre.
  static Rect bleed_world(const View& view);
  // The part of the screen the world and UI are drawn on: the bleed cut to the screen,
  // its edges on whole pixels so that the band meets it without a seam.
  Pixels bleed_pixels() const;

  View view;
  float width = 1, height = 1;
  float scale = 1;  // pixels per world unit
};

}  // namespace platform
