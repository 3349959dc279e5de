// Press feedback and the tap test of the world-space button.
#include "platform/input/TapButton.hpp"

#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace platform {

void TapButton::on_press() {
  if (pressed_) restore();
  pressed_ = true;
  rest_scale_ = object().local_scale();
  press_at_ = engine().system<InputSystem>().pointer_world();
  object().set_local_scale({rest_scale_->x * kPressedScale, rest_scale_->y * kPressedScale, rest_scale_->z});
}

void TapButton::on_drag() {
  float reach = std::hypot(pull.x, pull.y);
  if (!pressed_ || reach <= 0) return;
  Vec2 moved = engine().system<InputSystem>().pointer_world() - press_at_.get();
  if ((moved.x * pull.x + moved.y * pull.y) / reach < reach) return;
  // Pulled far enough: the release that follows is no tap.
  restore();
  on_tap.invoke(engine());
}

void TapButton::on_release() {
  if (!restore()) return;
  // Tested at the rest scale: the shrunken collider would miss a release on its rim.
  Vec2 at = engine().system<InputSystem>().pointer_world();
  bool inside = false;
  for (BoxCollider* c : object().get_all<BoxCollider>())
    if (c->enabled() && c->world_rect().contains(at)) inside = true;
  if (inside) on_tap.invoke(engine());
}

void TapButton::on_disable() { restore(); }

bool TapButton::restore() {
  if (!pressed_) return false;
  pressed_ = false;
  object().set_local_scale(rest_scale_);
  return true;
}

}  // namespace platform
