// The train cab played as a child would: wait for the cover, tap both map halves, work
// the lever five times, slide four strips to their green ends, switch the ignition on,
// pull the handle and tap the arrow that slides in.
#include "stations/train/TrainPlay.hpp"

#include <array>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/train/Drag4.hpp"

using namespace train;

namespace {


// Logs the reason at error level and returns false, so a step can end with `return fail(...)` in
// one expression.
bool fail(PlayContext& play, const std::string& what) {
  play.driver.engine().log().error("autoplay: train cab: " + what);
  return false;
}

// A missing object or one without a TapButton counts as off, so this can be polled while the
// object does not exist yet.
bool button_on(platform::Engine& e, const char* name) {
  platform::GameObject* o = e.scene().try_find(name);
  auto* b = o ? o->get<platform::TapButton>() : nullptr;
  return b && b->enabled();
}

// Grown to full size and still.
bool grown(platform::Engine& e, const char* name) {
  // The scale is compared with 0.99 rather than 1 to allow for rounding, and a running tween rules
  // the object out even when its scale is already large enough.
  platform::GameObject* o = e.scene().try_find(name);
  return o && !platform::tween::is_tweening(*o) && o->local_scale().x > 0.99f;
}

// Compares the world x with kLeaveShownX to within 0.001 and requires the slide to be over, so an
// object that is passing through the spot does not count.
bool arrived(platform::Engine& e, const char* name) {
  platform::GameObject* o = e.scene().try_find(name);
  return o && !platform::tween::is_tweening(*o) && std::fabs(o->position().x - kLeaveShownX) < 1e-3f;
}

}  // namespace

namespace train_play {

bool open(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  if (!d.run_until([&] { return at_station(e); }, 5)) return fail(play, "the scene never came");
  // Both conditions matter: the cover must be gone from the scene and "Map1" must be enabled, or
  // the first tap could come too early.
  if (!d.run_until([&] { return !e.scene().try_find("Black") && button_on(e, "Map1"); }, 8))
    return fail(play, "the opening never ended");
  d.seconds(0.3);
  play.shot("train_cab");
  return true;
}

bool set_route(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.tap_object("Map1");
  // Each tap waits for the next control's button, because the cab wakes its controls one after
  // another.
  if (!d.run_until([&] { return button_on(e, "Map2"); }, 2)) return fail(play, "\"Map2\" never woke");
  d.seconds(0.4);
  d.tap_object("Map2");
  if (!d.run_until([&] { return button_on(e, "HandlePortion"); }, 2)) return fail(play, "the lever control never woke");
  d.seconds(0.6);
  return true;
}

bool work_lever(PlayContext& play, int presses) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.tap_object("HandlePortion");
  if (!d.run_until([&] { return e.scene().try_find("Lever") != nullptr; }, 2))
    return fail(play, "the lever panel never opened");
  d.seconds(0.3);
  // The pauses keep the presses apart, so each one arrives as a tap of its own.
  for (int i = 0; i < presses; ++i) {
    d.tap_object("Lever");
    d.seconds(0.25);
  }
  // With fewer than five presses "next" is not waited for, and the panel is left as the presses
  // made it. A caller can then look at a half-finished lever.
  if (presses < 5) return true;
  if (!d.run_until([&] { return grown(e, "next"); }, 3)) return fail(play, "\"next\" never grew");
  play.shot("train_lever");
  return true;
}

bool close_lever(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.tap_object("next");
  // Waits for the panel to go as well as for the next control to wake, so the following tap meets
  // the cab and not the panel.
  if (!d.run_until([&] { return !e.scene().try_find("Lever") && button_on(e, "StipPortion"); }, 2))
    return fail(play, "the strip control never woke");
  d.seconds(0.6);
  return true;
}

bool open_strips(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.tap_object("StipPortion");
  if (!d.run_until([&] { return e.scene().try_find("Button1") != nullptr; }, 2))
    return fail(play, "the strip panel never opened");
  d.seconds(0.3);
  return true;
}

bool slide_strip(PlayContext& play, const std::string& strip, float to_x) {
  platform::HeadlessDriver& d = play.driver;
  // The drag starts from where the strip is now and keeps its y, so the pointer moves along the
  // rail only.
  platform::Vec2 from = d.point_of(strip);
  d.drag(from, {to_x, from.y}, 24);
  d.seconds(0.2);
  // Returns true wherever the strip ended up. A strip that fell short shows later, when
  // close_strips waits in vain for "Next1".
  return true;
}

bool close_strips(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  if (!d.run_until([&] { return grown(e, "Next1"); }, 3)) return fail(play, "\"Next1\" never grew");
  play.shot("train_strips");
  d.tap_object("Next1");
  if (!d.run_until([&] { return !e.scene().try_find("Button1") && button_on(e, "BtnOf"); }, 2))
    return fail(play, "the ignition never woke");
  d.seconds(0.6);
  return true;
}

bool depart(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.tap_object("BtnOf");
  if (!d.run_until([&] { return button_on(e, "handle"); }, 2)) return fail(play, "the handle never woke");
  d.seconds(0.8);
  play.shot("train_ignition");
  d.tap_object("handle");
  // Both end controls have to be in place and at rest, since the caller taps "rep" straight
  // afterwards.
  if (!d.run_until([&] { return arrived(e, "rep") && arrived(e, "rat"); }, 8))
    return fail(play, "the end controls never came");
  play.shot("train_departure");
  return true;
}

}  // namespace train_play

bool play_train_station(PlayContext& play) {
  using namespace train_play;
  // The steps depend on each other's result, so the first one that fails ends the run and its own
  // log line tells where. work_lever uses its default of five presses, which close_lever needs to
  // find "next".
  if (!open(play) || !set_route(play) || !work_lever(play) || !close_lever(play) || !open_strips(play)) return false;
  // Four strips to their green ends.
  for (const char* strip : {"Button1", "Button2", "Button3", "Button4"})
    if (!slide_strip(play, strip, Drag4::kMaxX + 0.5f)) return false;
  // The strips were aimed 0.5 beyond Drag4::kMaxX, so a small shortfall in the drag still reaches
  // the end.
  if (!close_strips(play) || !depart(play)) return false;
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.tap_object("rep");
  if (!d.run_until([&] { return in_scene(e, scenes::kMap); }, 5)) return fail(play, "the map never came back");
  return true;
}
