/*
 * Carries an item or the cup with the finger and puts it back on release. The pick-up position is
 * kept in the game state's dft, which collisionCafe also uses to send a served item home. Serving
 * itself happens in collisionCafe on contact; this class only notices a drop on the wrong
 * customer.
 */
#include "stations/cafe/Drag3.hpp"

#include <array>
#include <string>

#include "helpers/morvek.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafeTags.hpp"
#include "stations/cafe/collisionCafe.hpp"

namespace cafe {

using morvek_namespace::morvek;
using platform::Vec3;

void Drag3::on_press() {
  begin_hold(false);
  // One slot shared by all items, so only one can be carried at a time.
  GameManager::Instance().dft = object().position();
  int item = cafe_tags::item_of(object().tag());
  // A cup that has never been filled carries no item tag and gets no burst or click.
  if (item < 0) return;
  object().need<platform::Sprite>().visible = true;
  scene().find(cafe_tags::emitter(item)).need<platform::ParticleEmitter>().play();
  morvek::click(engine());
}

void Drag3::on_drag() {
  object().set_position(carried_to());
  ActionMoveEvent.fire();
}

void Drag3::on_release() {
  end_hold();
  // Must be asked before the item jumps back, since the test compares rectangles at the place of
  // the drop.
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
  // One touched customer without an open picture of this item is enough for a refusal, even if
  // another one touched wants it.
  for (collisionCafe* customer : scene().live_components<collisionCafe>()) {
    auto* body = customer->object().get<platform::BoxCollider>();
    if (body && body->world_rect().overlaps(here) && !customer->wants(object())) return true;
  }
  return false;
}

}  // namespace cafe
