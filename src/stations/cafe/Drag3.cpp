#include "stations/cafe/Drag3.hpp"

#include <array>
#include <string>

#include "helpers/morvek.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "stations/cafe/collisionCafe.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafeTags.hpp"

using morvek_namespace::morvek;
using platform::Vec3;

Vec3 Drag3::pointer_world() const {
  platform::Vec2 p = platform::input::pointer_world(engine());
  return Vec3{p.x, p.y, 0.0f};
}

void Drag3::on_press() {
  offset = object().position() - pointer_world();
  held_ = true;
  platform::input::set_cursor_visible(engine(), false);
  ActionDownEvent.fire();
  GameManager::Instance().dft = object().position();
  int item = cafe_tags::item_of(object().tag());
  if (item < 0) return;
  object().need<platform::Sprite>().visible = true;
  scene().find(cafe_tags::emitter(item)).need<platform::ParticleEmitter>().play();
  morvek::click(engine());
}

void Drag3::on_drag() {
  object().set_position(pointer_world() + offset);
  ActionMoveEvent.fire();
}

void Drag3::on_release() {
  end_hold();
  ActionUpEvent.fire();
  const bool refused = offered_to_someone_else();
  object().set_position(GameManager::Instance().dft);
  if (cafe_tags::item_of(object().tag()) >= 0) object().need<platform::Sprite>().visible = false;
  if (refused) platform::hint::not_this_one(object());
}

bool Drag3::offered_to_someone_else() const {
  auto* mine = object().get<platform::BoxCollider>();
  // A coffee just handed over has its collider off until the next one is brewed.
  if (!mine || !mine->enabled()) return false;
  const platform::Rect here = mine->world_rect();
  for (collisionCafe* customer : scene().live_components<collisionCafe>()) {
    auto* body = customer->object().get<platform::BoxCollider>();
    if (body && body->world_rect().overlaps(here) && !customer->wants(object())) return true;
  }
  return false;
}

void Drag3::on_destroy() {
  if (held_) end_hold();
}

void Drag3::end_hold() {
  held_ = false;
  platform::input::set_cursor_visible(engine(), true);
}

