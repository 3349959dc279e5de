/*
 * Plays the station as a person would: waits until an object is ready, then taps or drags at its
 * position. The steps keep no state between them; they read progress from the scene, from active
 * objects, enabled buttons and colliders, and the controller's countCh. They must run in station
 * order, since a step relies on what earlier ones set going. A false from a step ends the whole
 * play.
 */
#include "stations/security/SecurityPlay.hpp"

#include <cmath>

#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/security/SecurityCheck.hpp"
#include "shell/autoplay/PlayHelpers.hpp"

using namespace security;

using platform::GameObject;

namespace {

constexpr double kPatience = 30.0;  // game seconds any one step may take
// Covers AutoScroll as Butn starts it: 0.5 s of delay plus 2 s of scrolling, with 0.1 s to spare.
constexpr double kScrollSeconds = 2.6;
// A copy's jump takes 1 s; the rest lets its landing take effect.
constexpr double kLandingSeconds = 1.2;

using play_helpers::active;
using play_helpers::at_rest;
using play_helpers::engine_of;

bool stuck(PlayContext& play, const std::string& where) { return play_helpers::stuck(play, "security", where); }

bool tap_button_on(PlayContext& play, const std::string& name) {
  GameObject* o = active(play, name);
  // A button that is present may still be disarmed during a scan, so being active is not enough.
  auto* button = o ? o->get<platform::TapButton>() : nullptr;
  return button && button->enabled();
}

// The icons wait off screen, left of x = -6.5, until their tweens bring them in.
bool icon_in(GameObject* o) { return o && o->position().x > -6.5f && !platform::tween::is_tweening(*o); }

// The station's controller, on its object of the same name.
SecurityCheck& controller(PlayContext& play) {
  return play.driver.engine().scene().find("SecurityCheck").need<SecurityCheck>();
}

}  // namespace

namespace security_play {

bool open_panel(PlayContext& play, const std::string& icon) {
  if (!play.driver.run_until([&] { return icon_in(active(play, icon)); }, kPatience))
    return stuck(play, "waiting for " + icon);
  play.driver.tap(play.driver.point_of(icon));
  play.driver.seconds(kScrollSeconds);
  return true;
}

bool pick(PlayContext& play, const std::string& option) {
  // No waiting here: the option's panel must already be open, as open_panel leaves it.
  if (!active(play, option)) return stuck(play, "without option " + option);
  play.driver.tap(play.driver.point_of(option));
  play.driver.seconds(kLandingSeconds);
  return true;
}

bool decorate(PlayContext& play, int floor, int chairs) {
  platform::Engine& e = engine_of(play);
  if (!play.driver.run_until([&] { return at_station(e); }, kPatience)) return stuck(play, "before the station opened");
  if (!open_panel(play, "FloorIcon") || !pick(play, "Floor" + std::to_string(floor))) return false;
  if (!open_panel(play, "ChairIcon")) return false;
  play.shot("security_decoration");
  if (!pick(play, "Chair" + std::to_string(chairs))) return false;
  // Working is switched on once a floor and a chair have landed, so this also confirms the two
  // picks.
  if (!play.driver.run_until([&] { return active(play, "Working") != nullptr; }, kPatience))
    return stuck(play, "in the decoration step");
  return true;
}

bool scan_passenger(PlayContext& play, const std::string& shot) {
  if (!play.driver.run_until([&] { return tap_button_on(play, "ScannerButton"); }, kPatience))
    return stuck(play, "waiting for the body scanner");
  SecurityCheck& station = controller(play);
  // Read before the tap, so that this scan's change can be told from passengers already counted.
  int before = station.countCh;
  play.driver.tap(play.driver.point_of("ScannerButton"));
  if (!shot.empty()) {
    play.driver.seconds(0.7);
    play.shot(shot);
  }
  if (!play.driver.run_until([&] { return controller(play).countCh != before; }, kPatience))
    return stuck(play, "during the body scan");
  return true;
}

bool scan_bag(PlayContext& play, const std::string& shot) {
  if (!play.driver.run_until([&] { return tap_button_on(play, "scan_btn"); }, kPatience))
    return stuck(play, "waiting for the bag scanner");
  play.driver.tap(play.driver.point_of("scan_btn"));
  if (!shot.empty()) {
    play.driver.seconds(1.0);
    play.shot(shot);
  }
  // Returns without waiting out the scan; the next call holds until the button is armed again.
  return true;
}

bool wait_for_inspection(PlayContext& play) {
  auto touchable = [&] {
    // Seeing the item is not enough: Blackstop2 turns the colliders on after the tools have grown.
    GameObject* item = active(play, "Item3");
    auto* collider = item ? item->get<platform::BoxCollider>() : nullptr;
    return collider && collider->enabled();
  };
  if (!play.driver.run_until(touchable, kPatience)) return stuck(play, "waiting for the inspection");
  return true;
}

bool put_in_basket(PlayContext& play, const std::string& item) {
  if (!active(play, item)) return stuck(play, "without item " + item);
  platform::Vec2 from = play.driver.point_of(item);
  platform::Vec2 to = play.driver.point_of("Basket");
  play.driver.press(from);
  constexpr int kSteps = 24;
  for (int i = 1; i <= kSteps; ++i) {
    // Even steps on a straight line: i = 12 is halfway, i = 24 gives t = 1 and ends on the basket.
    float t = static_cast<float>(i) / kSteps;
    play.driver.move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  // Held over the basket until it has taken the item.
  play.driver.seconds(0.3);
  play.driver.release(to);
  // The basket removes an item about 1.1 s after it enters: 0.1 s of waiting and 1 s of timer.
  if (!play.driver.run_until([&] { return active(play, item) == nullptr; }, kPatience))
    return stuck(play, "with " + item + " outside the basket");
  return true;
}

bool leave(PlayContext& play) {
  // Waits for the button to stop at the x that the basket's closing tween aims for; a position
  // taken during the slide would be out of date by the tap.
  if (!play.driver.run_until([&] { return at_rest(active(play, "next"), kLeaveShownX); }, kPatience))
    return stuck(play, "waiting for the leave button");
  play.shot("security_basket_full");
  play.driver.tap(play.driver.point_of("next"));
  platform::Engine& e = engine_of(play);
  if (!play.driver.run_until([&] { return in_scene(e, scenes::kMap); }, kPatience))
    return stuck(play, "after the leave button");
  return true;
}

}  // namespace security_play

bool play_security_station(PlayContext& play) {
  using namespace security_play;
  if (!decorate(play, 2, 1)) return false;
  for (int i = 0; i < 3; ++i)
    if (!scan_passenger(play, i == 0 ? "security_scanner" : "")) return false;
  // Three scans, because the first two bags pass and the third one leads to the inspection.
  for (int i = 0; i < 3; ++i)
    if (!scan_bag(play, i == 0 ? "security_bag_scan" : "")) return false;
  if (!wait_for_inspection(play)) return false;
  play.shot("security_inspection");
  for (const char* item : {"Item1", "Item2", "Item3"})
    if (!put_in_basket(play, item)) return false;
  return leave(play);
}
