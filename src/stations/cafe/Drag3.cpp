#include "stations/cafe/Drag3.hpp"

#include <array>
#include <string>

#include "helpers/morvek.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafeTags.hpp"

using morvek_namespace::morvek;
using platform::Vec3;

void Drag3::on_press() {
  begin_hold(false);
  GameManager::Instance().dft = object().position();
  int item = cafe_tags::item_of(object().tag());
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
  object().set_position(GameManager::Instance().dft);
  if (cafe_tags::item_of(object().tag()) >= 0) object().need<platform::Sprite>().visible = false;
}
