/*
 * Serves a customer through contact: each item touching it starts its own Serve routine, which
 * compares tags, hides the matching picture, takes the item, waits and gives it back to the
 * counter. Ordinary items and the cup come back differently, which hand_over and after_hand_over
 * handle as a pair. When both slots are served the customer walks off towards the exit zone, where
 * DeductChrac counts it.
 */
#include "stations/cafe/collisionCafe.hpp"

#include "helpers/morvek.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafeTags.hpp"
#include "stations/cafe/Drag3.hpp"

namespace cafe {

using morvek_namespace::morvek;
using platform::GameObject;
namespace tween = platform::tween;

namespace {

constexpr float kGoneX = -11.0f;
constexpr double kFirstCoffeeWait = 1.0;
constexpr double kHandOverWait = 0.5;

platform::GameObject& picture(GameObject& customer, size_t slot) { return customer.child(0).child(slot); }
bool is_coffee(const GameObject& item) { return item.tag() == cafe_tags::tag(cafe_tags::kCoffee); }

}  // namespace

// Goes by visibility, not by A and B: Serve hides a picture as soon as it is served. Drag3 asks
// this when an item is let go.
bool collisionCafe::wants(const GameObject& item) const {
  for (size_t slot = 0; slot < 2; ++slot) {
    GameObject& p = picture(object(), slot);
    auto* sprite = p.get<platform::Sprite>();
    if (sprite && sprite->visible && p.tag() == item.tag()) return true;
  }
  return false;
}

// Passed as an ObjectRef because the item may be removed from the scene while the routine waits.
void collisionCafe::on_trigger_enter(GameObject& other) { start_routine(Serve(platform::ObjectRef(other))); }

platform::Routine collisionCafe::Serve(platform::ObjectRef item) {
  if (item.get().tag() == picture(object(), 0).tag()) {
    morvek::click(engine());
    // Set before the wait, so an item for the other slot arriving meanwhile already finds this one
    // served.
    A = true;
    engine().log().info("Col1");
    picture(object(), 0).need<platform::Sprite>().visible = false;
    // Coffee takes 1 second from this slot and half a second from the other; any other item takes
    // half a second from either.
    co_await platform::wait(hand_over(item.get(), kFirstCoffeeWait));
    // The end of play clears the counter, the item with it, during the hand-over.
    if (!item.try_get()) co_return;
    after_hand_over(item.get());
    walk_off_when_done();
  }
  if (item.get().tag() == picture(object(), 1).tag()) {
    B = true;
    morvek::click(engine());
    engine().log().info("Col2");
    picture(object(), 1).need<platform::Sprite>().visible = false;
    co_await platform::wait(hand_over(item.get(), kHandOverWait));
    if (!item.try_get()) co_return;
    after_hand_over(item.get());
    walk_off_when_done();
  }
}

// The cup keeps its Drag3 and is only emptied, with its collider off so it cannot be served again
// before the next brew. Other items lose their Drag3, which takes them out of the child's hand,
// and go back to where they were picked up. coffee_wait counts for the cup alone.
double collisionCafe::hand_over(GameObject& item, double coffee_wait) {
  if (is_coffee(item)) {
    tween::scale_y(scene().find("Coffe"), 0.0f, 0.0f);
    item.need<platform::BoxCollider>().set_enabled(false);
    item.child(1).need<platform::Sprite>().visible = false;
    return coffee_wait;
  }
  item.need<platform::Sprite>().visible = false;
  item.remove(item.need<Drag3>());
  item.set_position(GameManager::Instance().dft);
  return kHandOverWait;
}

void collisionCafe::after_hand_over(GameObject& item) {
  if (is_coffee(item)) {
    // Drag3::on_release hides any item with an item tag, the cup included, so the cup has to be
    // shown again here.
    item.need<platform::Sprite>().visible = true;
    item.child(1).need<platform::Sprite>().visible = true;
    // Ends the lock set by BtnCoffe; the next coffee can be brewed from here on.
    scene().find("button").need<platform::TapButton>().set_enabled(true);
    return;
  }
  // Makes the item draggable again for the next customer who orders it.
  item.add<Drag3>();
}

void collisionCafe::walk_off_when_done() {
  // Runs after every hand-over, so with one slot still open the customer simply stays.
  if (!A || !B) return;
  morvek::good_job(engine());
  tween::move_x(object(), kGoneX, 1.0f);
}

}  // namespace cafe
