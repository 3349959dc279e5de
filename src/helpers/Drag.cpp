#include "helpers/Drag.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"

using platform::Vec3;

int DragNotification::subscribe(Listener listener) {
  listeners_.emplace_back(next_token_, std::move(listener));
  return next_token_++;
}

void DragNotification::unsubscribe(int token) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [token](const auto& l) { return l.first == token; }),
                   listeners_.end());
}

void DragNotification::fire() const {
  // A copy: a listener may unsubscribe itself.
  auto listeners = listeners_;
  for (auto& l : listeners) l.second();
}

void Drag::awake() {
  if (!object().get<platform::BoxCollider>()) object().add<platform::BoxCollider>();
}

Vec3 Drag::pointer_world() const {
  platform::Vec2 p = platform::input::pointer_world(engine());
  return Vec3{p.x, p.y, screenPoint.z};
}

bool Drag::is_floor() const { return object().name() == "floor"; }

void Drag::set_station_buttons(bool on) {
  for (int i = 0; i < 5; ++i) object().child(i).need<platform::TapButton>().set_enabled(on);
}

void Drag::on_press() {
  offset = object().position() - pointer_world();
  platform::input::set_cursor_visible(engine(), true);
  ActionDownEvent.fire();
  if (is_floor()) {
    set_station_buttons(false);
  } else {
    Vec3 p = object().position();
    Dft = {p.x, p.y};
  }
  stamp_press();
}

void Drag::on_drag() {
  Vec3 p = pointer_world() + offset;
  ActionMoveEvent.fire();
  if (is_floor()) {
    p.x = std::clamp(p.x, kFloorMinX, kFloorMaxX);
    p.y = 0.0f;
  }
  object().set_position(p);
  stamp_landing();
}

void Drag::on_release() {
  platform::input::set_cursor_visible(engine(), true);
  ActionUpEvent.fire();
  if (is_floor()) {
    set_station_buttons(true);
  } else {
    object().set_position(Vec3{Dft.x, Dft.y, 0.0f});
  }
  stamp_release();
}

