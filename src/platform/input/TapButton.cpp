// Press feedback and the tap test of the world-space button.
#include "platform/input/TapButton.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace platform {

void TapButton::on_press() {
  if (pressed_) restore();
  pressed_ = true;
  rest_scale_ = object().local_scale();
  object().set_local_scale({rest_scale_->x * kPressedScale, rest_scale_->y * kPressedScale, rest_scale_->z});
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
