/*
 * Runs the cafe scene from the opening cover to the way out. At the start it draws the order list
 * and paints it into the talk bubbles; OrderBubble later turns the same list into tags, which
 * collisionCafe compares with the items carried to it. Each frame the hints are worked out anew
 * from what is still unserved. The coffee goes round a loop shared with collisionCafe: BtnCoffe
 * locks the knob and fills the cup, doneCafe makes the cup servable, and the hand-over empties it
 * and frees the knob.
 */
#include "stations/cafe/CafeScript.hpp"

#include <algorithm>
#include <array>

#include "helpers/morvek.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/tween/PresetTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/cafe/CafeTags.hpp"
#include "stations/cafe/OrderBubble.hpp"
#include "stations/cafe/collisionCafe.hpp"

namespace cafe {

using morvek_namespace::morvek;

namespace {
// The knob's call for a press when the empty cup is touched: it swells and settles.
constexpr platform::Vec3 kKnobCalls{1.3f, 1.3f, 1};
constexpr float kKnobCallSeconds = 0.18f;
}  // namespace

namespace tween = platform::tween;

// Takes the first live controller, so a scene is expected to hold just one. OrderBubble reads the
// order list through here.
CafeScript& CafeScript::in(platform::Engine& engine) {
  auto found = engine.scene().live_components<CafeScript>();
  if (found.empty()) throw platform::Missing("behaviour CafeScript in the scene");
  return *found.front();
}

void CafeScript::start() {
  // at() throws when FloOr has no matching picture; a negative value becomes a huge index through
  // the cast and throws as well.
  scene().find("Floor").need<platform::Sprite>().image = Farash.at(static_cast<size_t>(GameManager::Instance().FloOr));
  fill_orders();
  show_orders();
}

// Draws until five different numbers are in the list and drops repeats: draws of 3, 3, 1 leave 3,
// 1. Entries already present are kept. As no number is added twice, a list that starts empty gives
// every bubble two different pictures, which Serve relies on to tell the slots apart.
void CafeScript::fill_orders() {
  while (ShopedIndexs.size() < static_cast<size_t>(cafe_tags::kItems)) {
    int32_t drawn = engine().random().range(0, cafe_tags::kItems);
    if (std::find(ShopedIndexs.begin(), ShopedIndexs.end(), drawn) == ShopedIndexs.end()) ShopedIndexs.push_back(drawn);
  }
}

void CafeScript::show_orders() {
  for (const OrderBubble::Slots& bubble : OrderBubble::kBubbles) {
    platform::GameObject& b = scene().find(bubble.name);
    for (size_t child = 0; child < 2; ++child) {
      // With the list 3, 1, 4, 0, 2, TalkBubble2 reads entries 4 and 0 and so shows items 2 and 3.
      size_t item = static_cast<size_t>(ShopedIndexs.at(bubble.entries.at(child)));
      b.child(child).need<platform::Sprite>().image = Items.at(item);
    }
  }
}

void CafeScript::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(scenes::kMap);
  show_hints();
}

void CafeScript::show_hints() {
  platform::Scene& s = scene();
  // Dropping the old hints first, before any early return, keeps a hint from outliving the serve
  // or button it pointed to.
  platform::hint::disarm_all(object());
  // Nothing to show on the opening cover.
  if (platform::GameObject* cover = Black.try_get(); cover && cover->active_in_hierarchy()) return;
  if (GameManager::Instance().Stopped) {
    for (const char* name : {"next", "Again"})
      if (platform::GameObject* o = s.try_find(name)) platform::hint::arm_tap(*o);
    return;
  }
  platform::GameObject* table = s.try_find("table");
  if (!table) return;
  // The customers in the order they come; each one's pictures still to serve.
  for (const char* name : {"Chrac1", "Chrac2", "Chrac4", "Chrac3"}) {
    platform::GameObject* customer = s.try_find(name);
    auto* wants = customer ? customer->get<collisionCafe>() : nullptr;
    if (!wants || (wants->A && wants->B) || customer->child_count() == 0) continue;
    platform::GameObject& bubble = customer->child(0);
    for (size_t slot = 0; slot < 2 && slot < bubble.child_count(); ++slot) {
      platform::GameObject& picture = bubble.child(slot);
      auto* shown = picture.get<platform::Sprite>();
      int item = cafe_tags::item_of(picture.tag());
      // A served picture is invisible and so skipped. One without an item tag is skipped too,
      // which covers the first second, before OrderBubble has set the tags.
      if (!shown || !shown->visible || item < 0) continue;
      if (item != cafe_tags::kCoffee) {
        for (platform::GameObject* o : table->children())
          if (o->tag() == picture.tag()) platform::hint::arm_drag(*o, *customer);
        continue;
      }
      platform::GameObject* cup = s.try_find("Cup");
      auto* cup_collider = cup ? cup->get<platform::BoxCollider>() : nullptr;
      // The enabled collider is what marks a full cup: the coffee tag stays on the cup after the
      // first brew, while the collider goes off at each hand-over. Without a full cup the hint
      // leads to the knob instead.
      if (cup && cup_collider && cup_collider->enabled() && cup->tag() == picture.tag()) {
        platform::hint::arm_drag(*cup, *customer);
      } else if (platform::GameObject* machine = s.try_find("button")) {
        platform::hint::arm_tap(*machine);
      }
    }
  }
}

void CafeScript::Blackdone1() { start_routine(Blackstop2()); }

platform::Routine CafeScript::Blackstop2() {
  co_await platform::wait(2.0);
  // Once the cover is inactive, show_hints gets past its early return.
  Black.get().set_active(false);
  canPanel.get().set_active(true);
  tween::play_preset(scene().find("Chrac1"), "1");
  tween::play_preset(scene().find("Chrac2"), "1");
}

void CafeScript::BtnCoffe() {
  // The play is over (the cup went with the counter's stock): the knob rests.
  if (GameManager::Instance().Stopped) return;
  platform::Scene& s = scene();
  platform::GameObject& button = s.find("button");
  morvek::click(engine());
  morvek::hit(engine(), button);
  // Locked for the whole brew, so a second press cannot start another filling.
  // collisionCafe::after_hand_over unlocks it once the coffee has been served.
  button.need<platform::TapButton>().set_enabled(false);
  tween::rotate(button, 90.0f, 1.0f);
  s.find("CP").need<platform::ParticleEmitter>().play();
  // Grows from the zero height that hand_over leaves behind; the cup can be served only when these
  // two seconds are over.
  tween::scale_y(s.find("Coffe"), 1.0f, 2.0f).on_complete([this] { doneCafe(); });
}

void CafeScript::doneCafe() {
  platform::GameObject& cup = scene().find("Cup");
  // The tag makes the cup match a coffee picture, and the collider lets it touch a customer.
  cup.set_tag(cafe_tags::tag(cafe_tags::kCoffee));
  cup.need<platform::BoxCollider>().set_enabled(true);
}

void CafeScript::EmptyCup() {
  if (GameManager::Instance().Stopped) return;
  platform::GameObject& knob = scene().find("button");
  // Brewing: the coffee is on its way, nothing to ask for.
  if (!knob.need<platform::TapButton>().enabled()) return;
  morvek::click(engine());
  morvek::hit(engine(), knob);
  // Up in 0.18 s and back in 0.18 s. The second tween starts from the first one's completion, so
  // the two never pull on the scale together; it ends at scale 1, taken as the knob's resting
  // size.
  tween::scale(knob, kKnobCalls, kKnobCallSeconds).ease(tween::Ease::OutQuad).on_complete([&knob] {
    tween::scale(knob, {1, 1, 1}, kKnobCallSeconds).ease(tween::Ease::InQuad);
  });
}

void CafeScript::Next11() {
  finish_station(engine());
  engine().load_scene(scenes::kMap);
}

void CafeScript::Re() {
  GameManager& gm = GameManager::Instance();
  // The game state outlives the scene, so a reload alone would leave the old outcome and score in
  // it.
  gm.Stopped = false;
  gm.Score = 0;
  engine().reload_scene();
}

}  // namespace cafe
