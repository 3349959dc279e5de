/*
 * Turns scripted gestures into calls on the input system and follows each with one engine frame,
 * so presses, moves and releases land in separate frames. All stepping goes through frame(), which
 * also runs the after-frame hook.
 */
#include "platform/app/headless/HeadlessDriver.hpp"

#include <cmath>

#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiElementBox.hpp"
#include "platform/ui/UiFrame.hpp"

namespace platform {

void HeadlessDriver::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

// Rounds up to whole frames. The small subtraction absorbs floating-point noise: a quotient of
// 60.0000000001 gives 60 frames, not 61.
void HeadlessDriver::seconds(double s) { frames(static_cast<int>(std::ceil(s / step_ - 1e-9))); }

bool HeadlessDriver::run_until(const std::function<bool()>& condition, double max_seconds) {
  double waited = 0;
  // The condition is tested before the time limit, so the last frame's result still counts and a
  // limit of 0 checks once without stepping.
  while (!condition()) {
    if (waited >= max_seconds) return false;
    frame();
    waited += step_;
  }
  return true;
}

void HeadlessDriver::press(Vec2 world) {
  engine_.system<InputSystem>().pointer_down(0, world);
  frame();
}

void HeadlessDriver::move(Vec2 world) {
  engine_.system<InputSystem>().pointer_move(0, world);
  frame();
}

void HeadlessDriver::release(Vec2 world) {
  engine_.system<InputSystem>().pointer_up(0, world);
  frame();
}

void HeadlessDriver::tap(Vec2 world) {
  press(world);
  release(world);
}

void HeadlessDriver::drag(Vec2 from, Vec2 to, int steps) {
  press(from);
  // Starts at 1 because press already covered the start point. With 20 steps from x 0 to 10 the
  // moves go 0.5, 1.0 and so on to 10, and the whole drag takes 22 frames.
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  release(to);
}

Vec2 HeadlessDriver::point_of(const std::string& name) const {
  GameObject& o = engine_.scene().find(name);
  if (auto* c = o.get<BoxCollider>()) return c->world_rect().center();
  if (auto* s = o.get<Sprite>()) return s->world_bounds().center();
  // UI objects sit in the design frame, which the camera does not move.
  if (auto box = ui_element_box(o)) return ui_frame::to_world(engine_, box->center());
  return o.position().xy();
}

void HeadlessDriver::touch(int finger, Vec2 world, bool down) {
  auto& input = engine_.system<InputSystem>();
  if (down) {
    input.pointer_down(finger, world);
  } else {
    input.pointer_up(finger, world);
  }
  frame();
}

void HeadlessDriver::hold_back(bool held) {
  engine_.system<InputSystem>().set_back_key(held);
  frame();
}

}  // namespace platform
