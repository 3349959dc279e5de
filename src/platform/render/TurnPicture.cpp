// The "turn me" picture: when it is asked for, and how it moves.
#include "platform/render/TurnPicture.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

bool TurnPicture::asked(float width_px, float height_px, const ScreenDevice& device) {
  if (!device.touch || height_px <= width_px) return false;
  float ratio = device.pixel_ratio > 0 ? device.pixel_ratio : 1;
  return width_px / ratio < kTabletShortSide;
}

float TurnPicture::turn_at(double real_seconds) {
  // Upright a moment, a quarter turn, a rest on its side, back upright.
  double t = std::fmod(std::max(real_seconds, 0.0), kCycle);
  auto ease = [](double x) { return static_cast<float>(x * x * (3 - 2 * x)); };
  if (t < 0.7) return 0;
  if (t < 1.5) return -90 * ease((t - 0.7) / 0.8);
  if (t < 2.7) return -90;
  return -90 * (1 - ease((t - 2.7) / 0.5));
}

void TurnPicture::draw(DrawList& list, double real_seconds) {
  list.whole_screen = true;
  list.clear = Color{0.56f, 0.83f, 1.0f, 1.0f};
  list.world.clear();
  list.ui.clear();
  DrawItem arrow;
  arrow.picture = Picture{"art/turn_arrow"};
  arrow.center = {0, 1};
  arrow.size = {10.5f, 10.5f};
  list.ui.push_back(arrow);
  DrawItem phone;
  phone.picture = Picture{"art/turn_phone"};
  phone.center = {0, 1};
  phone.size = {3.8f, 6.76f};  // on its side it stays inside the arrows
  phone.rotation = turn_at(real_seconds);
  list.ui.push_back(phone);
}

}  // namespace platform
