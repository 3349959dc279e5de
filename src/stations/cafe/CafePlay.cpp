// The cafe's scripted player: a loss first (the first pair served, then the clock runs
// out), play again, then a win with all four customers, and "next" to the map.
#include "stations/cafe/CafePlay.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/cafe/CafeTags.hpp"
#include "stations/cafe/Drag3.hpp"
#include "shell/autoplay/PlayHelpers.hpp"

using namespace cafe;

using platform::GameObject;

namespace {

constexpr double kPatience = 8.0;  // game seconds any one step may take
constexpr int kDragSteps = 16;

using play_helpers::active;
using play_helpers::at_rest;
using play_helpers::engine_of;

bool stuck(PlayContext& play, const std::string& where) { return play_helpers::stuck(play, "cafe", where); }

bool customers_at_counter(PlayContext& play, const char* left, const char* right) {
  // The two places at the counter are x -1.85 and 2.0, the same for both pairs of customers.
  return at_rest(active(play, left), -1.85f) && at_rest(active(play, right), 2.0f);
}

// The draggable object of an item number: "Cup" for the coffee, else the counter item
// with its tag.
GameObject* item_object(PlayContext& play, int item) {
  if (item == cafe_tags::kCoffee) return active(play, "Cup");
  GameObject* table = active(play, "table");
  if (!table) return nullptr;
  for (GameObject* o : table->children())
    if (o->tag() == cafe_tags::tag(item)) return o;
  return nullptr;
}

bool coffee_ready(PlayContext& play) {
  GameObject* cup = active(play, "Cup");
  auto* collider = cup ? cup->get<platform::BoxCollider>() : nullptr;
  // The enabled collider and the coffee tag are both needed: a cup with just one of them is not
  // ready to be carried.
  return collider && collider->enabled() && cup->tag() == cafe_tags::tag(cafe_tags::kCoffee);
}

}  // namespace

namespace cafe_play {

// Reads from the bubble what a customer still wants. Hidden pictures and tags that are no item are
// skipped, so the list shrinks as items are served. An absent customer gives an empty list, just
// like one fully served.
std::vector<int> wanted(PlayContext& play, const std::string& customer) {
  std::vector<int> items;
  GameObject* c = active(play, customer);
  if (!c) return items;
  GameObject& bubble = c->child(0);
  for (size_t slot = 0; slot < 2; ++slot) {
    GameObject& picture = bubble.child(slot);
    int item = cafe_tags::item_of(picture.tag());
    if (item < 0 || !picture.need<platform::Sprite>().visible) continue;
    if (item == cafe_tags::kCoffee) {
      items.push_back(item);
    } else {
      // Other items go in front of the coffee: a bubble showing coffee and then item 2 gives item
      // 2, coffee. The coffee has that much longer to get ready.
      items.insert(items.begin(), item);
    }
  }
  return items;
}

// Waits until the item can be picked up, then drags it to the customer. True means that the drag
// was made, not that the customer took the item; serve() checks that afterwards.
bool carry(PlayContext& play, int item, const std::string& customer) {
  platform::HeadlessDriver& d = play.driver;
  // A served item is back in the hand's reach half a second later.
  auto can_take = [&] {
    GameObject* o = item_object(play, item);
    return o && o->get<Drag3>() && (item != cafe_tags::kCoffee || coffee_ready(play));
  };
  if (!d.run_until(can_take, kPatience)) return stuck(play, "waiting to pick up " + cafe_tags::tag(item));
  GameObject& o = *item_object(play, item);
  d.drag(d.point_of(o.name()), d.point_of(customer), kDragSteps);
  return true;
}

// Waits for the station, then for its opening to end: "Black" gone, "canPanel" up and the first
// pair standing at the counter. Each of the two waits has its own kPatience.
bool open(PlayContext& play) {
  platform::Engine& e = engine_of(play);
  if (!play.driver.run_until([&] { return at_station(e); }, kPatience)) return stuck(play, "before the cafe opened");
  auto ready = [&] {
    GameObject* panel = active(play, "canPanel");
    return !active(play, "Black") && panel && customers_at_counter(play, "Chrac1", "Chrac2");
  };
  if (!play.driver.run_until(ready, kPatience)) return stuck(play, "in the opening");
  return true;
}

// One step towards a coffee, written to be called again and again. True means that a cup is ready,
// is being made or has just been asked for; false means that the button cannot be tapped yet.
// carry() does the waiting for the cup itself.
bool brew(PlayContext& play) {
  if (coffee_ready(play)) return true;
  GameObject* button = active(play, "button");
  auto* tap = button ? button->get<platform::TapButton>() : nullptr;
  if (!tap || !tap->enabled()) return false;
  GameObject* coffee = active(play, "Coffe");
  // A moving "Coffe" is taken as a brew under way, so the button is not tapped a second time.
  if (coffee && platform::tween::is_tweening(*coffee)) return true;
  play.driver.tap_object("button");
  return true;
}

bool serve(PlayContext& play, const std::string& customer) {
  for (int item : wanted(play, customer)) {
    if (item == cafe_tags::kCoffee) {
      auto brewing = [&] { return brew(play); };
      if (!play.driver.run_until(brewing, kPatience)) return stuck(play, "at the coffee machine");
    }
    if (!carry(play, item, customer)) return false;
  }
  // The bubble is read again because carry() does not tell whether the item was accepted; a
  // picture still showing means that it was not.
  if (!wanted(play, customer).empty()) return stuck(play, customer + " still waits");
  return true;
}

bool second_pair_arrived(PlayContext& play) {
  if (!play.driver.run_until([&] { return customers_at_counter(play, "Chrac4", "Chrac3"); }, kPatience))
    return stuck(play, "waiting for the second pair");
  return true;
}

// Plays a whole round to its win, leaving the "next" button in place for the caller to tap. With
// shots set it also takes pictures, with short pauses for them; the order of serving stays the
// same.
bool win(PlayContext& play, bool shots) {
  platform::HeadlessDriver& d = play.driver;
  if (!open(play)) return false;
  d.seconds(0.3);
  if (shots) play.shot("cafe_orders");
  // Coffee first, so that it is ready when its customer's turn comes.
  brew(play);
  if (shots) {
    d.seconds(0.8);
    play.shot("cafe_brewing");
  }
  if (!serve(play, "Chrac1")) return false;
  if (shots) {
    // The first customer on its way out, both pictures served.
    d.run_until([&] { return active(play, "Chrac1") && platform::tween::is_tweening(*active(play, "Chrac1")); }, 1.0);
    d.seconds(0.1);
    play.shot("cafe_served");
  }
  // In the second pair Chrac4 stands on the left and Chrac3 on the right, so the left customer is
  // served first in both pairs.
  if (!serve(play, "Chrac2") || !second_pair_arrived(play)) return false;
  // Started ahead for the second pair. The result can be ignored: serve() calls brew() again, and
  // waits, if a customer wants coffee.
  brew(play);
  if (!serve(play, "Chrac4") || !serve(play, "Chrac3")) return false;
  if (!d.run_until([&] { return at_rest(active(play, "next"), kLeaveShownX); }, kPatience))
    return stuck(play, "waiting for the win");
  if (shots) play.shot("cafe_win");
  return true;
}

// Serves the first pair, then does nothing until the loss shows: "FailText" at scale 2 or more and
// no longer moving, with "Canvas" gone. It ends with the cafe covered again, the state from which
// win() can wait in open().
bool lose_then_again(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  if (!open(play)) return false;
  brew(play);
  if (!serve(play, "Chrac1") || !serve(play, "Chrac2")) return false;
  // Two served: the clock runs out on the second pair.
  auto fail_shown = [&] {
    GameObject* fail = active(play, "FailText");
    return fail && fail->local_scale().x >= 2.0f && !platform::tween::is_tweening(*fail) && !active(play, "Canvas");
  };
  // The cafe's own clock has to run out here, so this wait gets 35 seconds in place of kPatience.
  if (!d.run_until(fail_shown, 35.0)) return stuck(play, "waiting for the clock to run out");
  play.shot("cafe_lost");
  d.tap_object("Again");
  // The cafe again from its start: the cover is back.
  if (!d.run_until([&] { return active(play, "Black") != nullptr && active(play, "Canvas") != nullptr; }, kPatience))
    return stuck(play, "after play again");
  return true;
}

}  // namespace cafe_play

// The loss has to come first: it ends with the cafe starting over, while a win ends at the way out
// to the map. The first step that fails ends the play, so nothing is tapped on a screen that never
// came.
bool play_cafe_station(PlayContext& play) {
  if (!cafe_play::lose_then_again(play) || !cafe_play::win(play, true)) return false;
  play.driver.tap_object("next");
  platform::Engine& e = engine_of(play);
  if (!play.driver.run_until([&] { return in_scene(e, scenes::kMap); }, kPatience))
    return stuck(play, "the map never came back");
  return true;
}
