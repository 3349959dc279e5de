/*
 * Carries a choice from the option lists into the hall. A select method stores the index and
 * raises a flag, PlacePending turns raised flags into copies that fly from the pointer, and a
 * landing handler changes the hall and sets A, B or C. Once A and B are both set, the decoration
 * interface is removed and the working area switched on. Handlers read the index from the fields
 * on landing, so a newer choice made during the flight is the one they use.
 */
#include "stations/security/ToppingScript.hpp"

#include <cmath>

#include "helpers/morvek.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/security/SecurityCheck.hpp"

namespace security {

using morvek_namespace::morvek;
using platform::GameObject;
using platform::Sprite;
using platform::Vec3;
namespace tween = platform::tween;

namespace {

// Each life outlasts the 1 s jump, the shortest by 0.2 s, so the landing callback comes before the
// copy is removed.
constexpr double kChairCopyLife = 1.2;
constexpr double kFloorCopyLife = 1.2;
constexpr double kOtherCopyLife = 2.0;
constexpr float kJumpHeight = 1.0f;
constexpr float kJumpSeconds = 1.0f;

}  // namespace

void ToppingScript::start() {
  // The tween service needs no set-up of its own.
  A = B = C = D = false;
  chair_pictures_ = pictures_of(topping1);
  floor_pictures_ = pictures_of(topping2);
}

std::vector<platform::Picture> ToppingScript::pictures_of(const std::vector<platform::ObjectRef>& options) {
  std::vector<platform::Picture> out;
  for (const platform::ObjectRef& o : options) {
    const Sprite* sprite = o ? o.get().get<Sprite>() : nullptr;
    // An option without a picture still gets an entry, so that positions match the list: with the
    // second of three bare, index 2 still means the third.
    out.push_back(sprite ? sprite->image : platform::Picture{});
  }
  return out;
}

// Sends a choice that stayed pending because the pointer was out of reach when it was made.
void ToppingScript::on_press() { PlacePending(); }

void ToppingScript::ToppinSelect1(int select) {
  morvek::click(engine());
  topint = select;
  top1 = true;
  PlacePending();
}

void ToppingScript::TopToping1(int select) {
  morvek::click(engine());
  topint1 = select;
  top2 = true;
  engine().log().info("Started Bool");
  PlacePending();
}

void ToppingScript::CharToping(int select) {
  topint2 = select;
  top3 = true;
  engine().log().info("Started Bool");
  PlacePending();
}

void ToppingScript::PatternToping(int select) {
  topint3 = select;
  top4 = true;
  engine().log().info("Started Bool");
  PlacePending();
}

// The numbering is shifted between the fields: top1 goes with topint and topping1, top2 with
// topint1 and topping2, top3 with topint2 and topping3, top4 with topint3 and topping4. A flag is
// lowered when its copy is sent; with the pointer at x = 13, beyond the limit of 12, it stays up
// for a later press. ActionDownEvent fires in either case.
void ToppingScript::PlacePending() {
  platform::Vec2 p = platform::input::pointer_world(engine());
  offset = Vec3{p.x, p.y, screenPoint.z};
  if (std::fabs(offset.x) < kPointerLimit && std::fabs(offset.y) < kPointerLimit) {
    engine().log().info("Started Eating");
    platform::Scene& s = scene();
    if (top1) {
      D = true;
      // at() throws for an index outside the list, negative ones included.
      GameObject& copy = send(topping1.at(topint).get(), "Chairs", &ToppingScript::Del1);
      top1 = false;
      s.remove_after(copy, kChairCopyLife);
      if (A && B && C && D) grow_button();
    }
    if (top2) {
      GameObject& copy = send(topping2.at(topint1).get(), "Floor", &ToppingScript::Del);
      // Reaches scale 1 in the same 1 s as the jump, so the floor lands at full size.
      tween::scale(copy, {1, 1, copy.local_scale().z}, 1.0f).ease(tween::Ease::Linear);
      top2 = false;
      s.remove_after(copy, kFloorCopyLife);
    }
    if (top3) {
      GameObject& copy = send(topping3.at(topint2).get(), "GM2", &ToppingScript::Del1);
      s.find("click").need<platform::Sound>().play();
      top3 = false;
      s.remove_after(copy, kOtherCopyLife);
    }
    if (top4) {
      GameObject& copy = send(topping4.at(topint3).get(), "GM3", &ToppingScript::Del2);
      s.find("click").need<platform::Sound>().play();
      top4 = false;
      s.remove_after(copy, kOtherCopyLife);
    }
  }
  ActionDownEvent.fire();
}

GameObject& ToppingScript::send(GameObject& option, const std::string& target, Landing on_land) {
  platform::Scene& s = scene();
  GameObject& parent = s.find("ToppingParent");
  Vec3 to = s.find(target).position();
  GameObject& copy = s.copy(option, &parent);
  // offset is the pointer position that PlacePending has just stored; send relies on it being set
  // first.
  copy.set_position({offset.x, offset.y, 0});
  copy.set_rotation(0);
  // A picture in flight, not a control: a tap on it must not choose again.
  for (platform::UiButton* button : copy.get_all<platform::UiButton>()) copy.remove(*button);
  engine().log().info("Started Toppings");
  // By handle: the controller may be gone when the copy lands.
  platform::ComponentRef<ToppingScript> self = *this;
  tween::jump(copy, to, kJumpHeight, 1, kJumpSeconds).on_complete([self, on_land] {
    if (ToppingScript* c = self.try_get()) (c->*on_land)();
  });
  return copy;
}

void ToppingScript::take_picture(const std::string& hall_object, const std::vector<platform::Picture>& pictures,
                                 int index) {
  scene().find(hall_object).need<Sprite>().image = pictures.at(static_cast<size_t>(index));
}

void ToppingScript::Del() {
  engine().log().info("Delete");
  A = true;
  GameManager::Instance().FloOr = topint1;
  take_picture("Floor", floor_pictures_, topint1);
  morvek::fantastic(engine());
  morvek::particles_3(engine());
  // A must be set by now: show_hints would otherwise point at the floor choice again.
  show_hints();
  // Whichever of floor and chair lands second finds both flags set and ends the step.
  if (A && B) end_of_step();
}

void ToppingScript::Del1() {
  engine().log().info("Delete");
  B = true;
  GameManager::Instance().Chairss = topint;
  take_picture("Chairs", chair_pictures_, topint);
  morvek::nice(engine());
  morvek::particles_3(engine());
  show_hints();
  if (A && B) end_of_step();
}

void ToppingScript::Del2() {
  engine().log().info("Delete");
  C = true;
  GameObject& pattern = scene().find("PA");
  pattern.need<Sprite>().set_frame("pattern-" + std::to_string(topint3));
  pattern.set_local_scale({1, 1, 1});
  crea();
  // D is set when a chair copy is sent and C here on landing, so the same check stands in both
  // places.
  if (A && B && C && D) grow_button();
}

void ToppingScript::show_hints() {
  platform::Scene& s = scene();
  SecurityCheck& station = security.get();
  GameObject* floor_icon = s.try_find("FloorIcon");
  GameObject* chair_icon = s.try_find("ChairIcon");
  auto each = [](const std::vector<platform::ObjectRef>& options, void (*act)(GameObject&)) {
    for (const platform::ObjectRef& r : options)
      if (GameObject* o = r.try_get()) act(*o);
  };
  // Everything is disarmed first, so that no hint from an earlier state is left over. With the
  // floor done, its panel still open and the chair still to choose, the chair icon is what gets
  // armed below.
  each(topping1, platform::hint::disarm);
  each(topping2, platform::hint::disarm);
  for (GameObject* icon : {floor_icon, chair_icon})
    if (icon) platform::hint::disarm(*icon);
  // After the step the panels are gone with the interface: nothing is left to choose.
  GameObject* floor_panel = station.Panell.at(0).try_get();
  GameObject* chair_panel = station.Panell.at(1).try_get();
  if (!floor_panel || !chair_panel) return;
  const bool floor_open = floor_panel->active_self(), chair_open = chair_panel->active_self();
  if (!A && floor_open) each(topping2, platform::hint::arm_tap);
  if (!B && chair_open) each(topping1, platform::hint::arm_tap);
  if (!A && !floor_open && floor_icon) platform::hint::arm_tap(*floor_icon);
  if (!B && !chair_open && chair_icon) platform::hint::arm_tap(*chair_icon);
}

void ToppingScript::crea() {
  platform::Scene& s = scene();
  s.find("particles22").need<platform::ParticleEmitter>().play();
  s.find("particles23").need<platform::ParticleEmitter>().play();
  s.find("P2").need<platform::Sound>().play();
}

void ToppingScript::grow_button() {
  engine().log().info("DOne Sprite");
  // Waits 1 s and then grows for 1 s, so the button is at full size after 2 s.
  tween::scale(scene().find("Button"), {1, 1, 1}, 1.0f).delay(1.0f).ease(tween::Ease::OutBounce);
}

void ToppingScript::end_of_step() {
  engine().log().info("DOne Sprite");
  platform::Scene& s = scene();
  // A late landing repeats these steps: the interface is gone by then.
  for (const char* name : {"Canvas", "Buttons"})
    if (GameObject* o = s.try_find(name)) s.remove(*o);
  // The scripted player takes this object being active as the end of the decoration.
  security.get().Working->set_active(true);
}

}  // namespace security
