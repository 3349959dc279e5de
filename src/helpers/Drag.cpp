/*
 * Carries an object from press to release, with two special cases branching off the same three
 * handlers. The strip named "floor" is clamped to a range and has its buttons switched off while
 * held; other objects are lifted in draw order and go home afterwards. A tagged stamp can land in
 * the middle of a drag, which removes the component, so the rest of the landing runs from a tween
 * through a static method.
 */
#include "helpers/Drag.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "helpers/StampDesk.hpp"

namespace tween = platform::tween;

using platform::Vec3;

namespace {

// Where a landed stamp sits on the passport.
constexpr Vec3 kLanded{-2.88f, -0.47f, 0};
constexpr Vec3 kStampHeld{1, 1, 1};
constexpr Vec3 kStampInRack{0.5f, 0.5f, 1};
constexpr float kStampGrow = 0.5f;
// Above any sprite of a scene, below the particle bursts.
constexpr int kLift = 100;

// The station in the scene that takes stamps; throws Missing when there is none.
StampDesk& desk(platform::Engine& e) {
  auto found = e.scene().live_components<StampDesk>();
  if (found.empty()) throw platform::Missing("a stamp desk in the scene");
  return *found.front();
}

}  // namespace

// A collider already on the object is kept as it is.
void Drag::awake() {
  if (!object().get<platform::BoxCollider>()) object().add<platform::BoxCollider>();
}

bool Drag::is_floor() const { return object().name() == "floor"; }

void Drag::set_station_buttons(bool on) {
  for (platform::GameObject* child : object().children())
    if (auto* button = child->get<platform::TapButton>()) button->set_enabled(on);
}

// With buttons at -5 and 10, lo is -5 and hi is 10, giving the range -6.7 to 1.7: at -6.7 an
// unscaled strip shows its right button at 3.3. Buttons all within 3.3 of the middle give 0 to 0,
// and the strip stays put.
std::pair<float, float> Drag::floor_range() const {
  // The strip's buttons, however many: either end's stops kFloorEndInside from the middle.
  float lo = 0.0f, hi = 0.0f;
  for (platform::GameObject* child : object().children()) {
    if (!child->get<platform::TapButton>()) continue;
    lo = std::min(lo, child->local_position().x);
    hi = std::max(hi, child->local_position().x);
  }
  return {std::min(0.0f, kFloorEndInside - hi), std::max(0.0f, -kFloorEndInside - lo)};
}

void Drag::on_press() {
  begin_hold(true);
  if (is_floor()) {
    // The map's slide to the next station gives way to the finger.
    tween::kill(object());
    set_station_buttons(false);
    press_point_ = pointer_world().xy();
  } else {
    // Home is wherever the object stands at this press, and on_release returns it there.
    Vec3 p = object().position();
    Dft = {p.x, p.y};
    lift(true);
  }
  stamp_press();
}

void Drag::on_drag() {
  Vec3 p = carried_to();
  // Fired before the position is set, so listeners still see the object where the last move left
  // it.
  ActionMoveEvent.fire();
  if (is_floor()) {
    auto [min_x, max_x] = floor_range();
    p.x = std::clamp(p.x, min_x, max_x);
    p.y = 0.0f;
  }
  object().set_position(p);
  // Has to come last, since a landing removes this component.
  stamp_landing();
}

void Drag::on_release() {
  end_hold();
  // Read before the object jumps home, because stamp_release judges the place where it was let go.
  const platform::Vec2 dropped = object().position().xy();
  if (is_floor()) {
    set_station_buttons(true);
    tap_on_dimmed_station();
  } else {
    object().set_position(Vec3{Dft.x, Dft.y, 0.0f});
    lift(false);
  }
  stamp_release(dropped);
}

void Drag::tap_on_dimmed_station() {
  platform::Vec2 p = pointer_world().xy(), d = p - press_point_.get();
  // Squares are compared, 0.0625 being the limit: a finger 0.2 across and 0.2 up from the press
  // gives 0.08 and counts as a slide, not a tap.
  if (d.x * d.x + d.y * d.y > kTapSlop * kTapSlop) return;
  // A dimmed station takes no press: the strip under it got this one.
  for (platform::GameObject* station : object().children()) {
    auto* sprite = station->get<platform::Sprite>();
    auto* collider = station->get<platform::BoxCollider>();
    if (sprite && collider && !collider->enabled() && sprite->world_bounds().contains(p)) {
      platform::hint::not_this_one(*station);
      return;
    }
  }
}


void Drag::on_disable() {
  DragBase::on_disable();
  // Covers a hold that is cut short; after a normal release lifted_ is already false and this does
  // nothing.
  lift(false);
}

void Drag::lift(bool up) {
  // Keeps raising and lowering in pairs, so an order of 5 goes to 105 and back to 5 however often
  // either is asked for.
  if (up == lifted_) return;
  auto* sprite = object().get<platform::Sprite>();
  if (!sprite) return;
  lifted_ = up;
  sprite->order += up ? kLift : -kLift;
}

int Drag::stamp_number() const {
  const std::string& tag = object().tag();
  for (int n = 1; n <= 4; ++n)
    if (tag == "Stamp" + std::to_string(n)) return n;
  // 0 means the object is no stamp, and the stamp methods return on it at once.
  return 0;
}

void Drag::stamp_press() {
  int n = stamp_number();
  if (n == 0) return;
  GameManager::Instance().Mohar = n;
  tween::scale(object(), kStampHeld, kStampGrow).ease(tween::Ease::Linear);
}

// Runs on each drag move, so the right stamp lands as soon as its centre is inside the area, while
// the finger is still down.
void Drag::stamp_landing() {
  if (stamp_number() == 0) return;
  GameManager& gm = GameManager::Instance();
  platform::Engine& e = engine();
  const int destination = desk(e).stamp_destination();
  // Destinations count from 0 and tags from 1: destination 2 takes the stamp tagged "Stamp3".
  if (object().tag() != "Stamp" + std::to_string(destination + 1)) return;
  platform::Scene& s = scene();
  platform::Sprite& area = s.find("Stamp").need<platform::Sprite>();
  if (!area.world_bounds().contains_strictly(object().position().xy())) return;
  // Fetched before the removal, so that nothing after it has to go through this component.
  platform::GameObject& stamp = object();
  e.log().info("AA" + std::to_string(gm.Mohar));
  e.log().info("BB" + std::to_string(gm.Countries));
  stamp.remove(*this);
  area.image = desk(e).stamp_imprint(destination);
  // The stamp object outlives this component: its tween still completes.
  tween::move(stamp, kLanded, 0).on_complete([&e] { stamp_landed(e); });
}

void Drag::StampDone() { stamp_landed(engine()); }

// Static, as it may run after the component is gone; it finds what it needs through the engine.
void Drag::stamp_landed(platform::Engine& e) {
  platform::Scene& s = e.scene();
  s.find("Stamp").need<platform::Sprite>().set_enabled(true);
  s.find("RubberStamp").need<platform::Sound>().play();
  desk(e).StampDone();
}

void Drag::stamp_release(platform::Vec2 dropped) {
  int n = stamp_number();
  if (n == 0) return;
  // A stamp of another destination let go on the passport.
  platform::Engine& e = engine();
  // For destination 1 the right number is 2, so stamp 1 dropped inside the area gets the hint,
  // while one dropped elsewhere just goes back.
  if (n != desk(e).stamp_destination() + 1)
    if (platform::GameObject* area = e.scene().try_find("Stamp"))
      if (auto* sprite = area->get<platform::Sprite>(); sprite && sprite->world_bounds().contains_strictly(dropped))
        platform::hint::not_this_one(object());
  GameManager::Instance().Mohar = n;
  tween::scale(object(), kStampInRack, kStampGrow).ease(tween::Ease::Linear);
}
