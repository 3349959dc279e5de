/*
 * Takes a dragged note from press to payment. Releasing it compares the drop point with the
 * outline paired to the note's tag; a hit goes to give(), which adds the value to
 * GameManager::Money, strips the note of its collider and Drag2, and has TicketScript check the
 * total. The note can be dragged again once the TicketScript routine started by give() adds a
 * fresh Drag2.
 */
#include "stations/ticket/Drag2.hpp"

#include <array>
#include <string>

#include "helpers/morvek.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/ticket/TicketScript.hpp"

namespace ticket {

using morvek_namespace::morvek;
using platform::Vec3;

namespace {

struct NoteKind {
  const char* tag;
  const char* outline;
  int32_t value;
  void (TicketScript::*rearm)();
};

// The row number is also the index into MoneyPay and MoneyHand, so the rows must keep the order of
// those lists.
constexpr std::array<NoteKind, 4> kKinds = {{
    {"Tag1", "Shadow1", 10, &TicketScript::Paisa1},
    {"Tag2", "Shadow2", 20, &TicketScript::Paisa2},
    {"Tag3", "Shadow3", 40, &TicketScript::Paisa3},
    {"Tag4", "Shadow4", 50, &TicketScript::Paisa4},
}};

}  // namespace

// give() removes the collider along with the component, so a re-added Drag2 has to bring its own.
void Drag2::awake() {
  if (!object().get<platform::BoxCollider>()) object().add<platform::BoxCollider>();
}

void Drag2::on_press() {
  begin_hold(false);
  dft = object().position();
}

void Drag2::on_drag() {
  object().set_position(carried_to());
  ActionMoveEvent.fire();
}

void Drag2::on_release() {
  end_hold();
  Vec3 drop = carried_to();
  // The note goes home on a miss as well as on a hit; the tests below use the saved drop point.
  object().set_position(dft);
  for (size_t i = 0; i < kKinds.size(); ++i) {
    const NoteKind& kind = kKinds.at(i);
    if (object().tag() != kind.tag) continue;
    if (!scene().find(kind.outline).need<platform::Sprite>().world_bounds().contains_strictly(drop.xy())) {
      if (on_other_outline(drop.xy(), i)) platform::hint::not_this_one(object());
      return;
    }
    give(static_cast<int>(i));
    return;
  }
}

bool Drag2::on_other_outline(platform::Vec2 drop, size_t own) const {
  for (size_t i = 0; i < kKinds.size(); ++i) {
    if (i == own) continue;
    platform::GameObject* outline = scene().try_find(kKinds.at(i).outline);
    auto* sprite = outline ? outline->get<platform::Sprite>() : nullptr;
    if (sprite && sprite->world_bounds().contains_strictly(drop)) return true;
  }
  return false;
}

void Drag2::give(int index) {
  const NoteKind& kind = kKinds.at(static_cast<size_t>(index));
  platform::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  TicketScript& ticket = TicketScript::in(e);
  platform::GameObject& note = object();
  gm.Money += kind.value;
  morvek::click(e);
  if (auto* collider = note.get<platform::BoxCollider>()) note.remove(*collider);
  // This component is gone from the note after this, so the remaining steps work through the
  // locals fetched above.
  note.remove(*this);
  e.log().info(std::to_string(gm.Money));
  ticket.MoneyPay.at(static_cast<size_t>(index)).get().need<platform::Sprite>().set_enabled(true);
  ticket.MoneyHand.at(static_cast<size_t>(index)).get().need<platform::Sprite>().set_enabled(false);
  (ticket.*kind.rearm)();
  ticket.CheckMoney();
  e.scene().find("Hand").need<platform::Sprite>().set_enabled(false);
}

}  // namespace ticket
