// A phone held upright shows a 390 x 260 strip of the game with two thirds of its
// screen empty: instead it shows a picture of a phone turning on its side, and the game
// waits (no game time passes, no press reaches it) until the screen is turned. A
// tablet's short side is wide enough to play upright, letterboxed; a desktop window
// is never asked to turn.
#pragma once
#include "platform/render/DrawList.hpp"

namespace platform {

// What the front end knows of the screen beyond its size in pixels.
struct ScreenDevice {
  bool touch = false;     // a phone or tablet, not a desktop window
  float pixel_ratio = 1;  // device pixels per CSS pixel
};

struct TurnPicture {
  static constexpr float kTabletShortSide = 600;  // CSS px
  static constexpr double kCycle = 3.2;           // seconds of one turn and back

  // Whether a screen of this size asks to be turned.
  static bool asked(float width_px, float height_px, const ScreenDevice& device);
  // The list becomes the picture alone, turning with the real time given.
  static void draw(DrawList& list, double real_seconds);
  // The phone's turn at that time, in degrees (0 upright, -90 on its right side).
  static float turn_at(double real_seconds);
};

}  // namespace platform
