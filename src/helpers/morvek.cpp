/*
 * Turns short calls into sounds, particle bursts, component toggles and table tweens on scene
 * objects. The hit, toggle and tween calls come in pairs: the overload taking a name finds the
 * object in the scene and passes it to the overload taking the object, which does the work. A
 * change to an effect therefore belongs in the object overload alone. The sounds and bursts go
 * through two small local helpers instead. Only call_out_fun spreads its work over time itself, as
 * a coroutine.
 */
#include "helpers/morvek.hpp"

#include <array>

#include "platform/engine/Engine.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/TableTween.hpp"

namespace morvek_namespace {

using platform::Engine;
using platform::GameObject;
namespace table_tween = platform::table_tween;
using platform::tween::Ease;
using platform::tween::Loop;

namespace {

// The name is that of a scene object carrying a Sound component, not of an audio file.
void play_sound(Engine& e, const char* name) { e.scene().find(name).need<platform::Sound>().play(); }
void play_burst(Engine& e, const char* name) { e.scene().find(name).need<platform::ParticleEmitter>().play(); }

}  // namespace

// Numbers count from 1 and the table from 0: 1 gives "click-1", 12 gives "Click-12", 13 gives
// "click_1" and 18 gives "click_6". The mixed spellings are used as they stand for the scene
// lookup, so tidying one here would ask for another object.
const char* morvek::click_name(int number) {
  static constexpr std::array<const char*, 18> kNames{
      "click-1",  "click-2",  "click-3",  "click-4", "click-5", "click-6", "click-7", "click-8", "click-9",
      "click-10", "click-11", "Click-12", "click_1", "click_2", "click_3", "click_4", "click_5", "click_6"};
  // A number outside 1..18 throws std::out_of_range; 0 does too, because -1 becomes a huge size_t.
  return kNames.at(static_cast<size_t>(number - 1));
}

// The upper bound is exclusive, so 19 draws 1 to 18. Adding a name to the table needs this bound
// raised with it.
void morvek::click(Engine& e) { play_sound(e, click_name(e.random().range(1, 19))); }

void morvek::hit(Engine& e, GameObject& ob) {
  // The emitter is placed before it plays, so the burst starts at the object. Every hit uses this
  // same emitter, so a second hit moves it again.
  e.scene().find("Hit_03").set_position(ob.position());
  play_burst(e, "Hit_03");
}
void morvek::hit(Engine& e, const std::string& ob) { hit(e, e.scene().find(ob)); }

void morvek::amazing(Engine& e) { play_sound(e, "Amazing"); }
void morvek::amazing_u(Engine& e) { play_sound(e, "Amazing you did it"); }
void morvek::fantastic(Engine& e) { play_sound(e, "Fantastic"); }
void morvek::good_job(Engine& e) { play_sound(e, "Great job"); }
void morvek::nice(Engine& e) { play_sound(e, "Nice work"); }
void morvek::very_good(Engine& e) { play_sound(e, "Very good"); }
void morvek::outstanding(Engine& e) { play_sound(e, "Outstanding"); }
void morvek::splendid(Engine& e) { play_sound(e, "Splendid"); }

void morvek::particles_1(Engine& e) {
  play_sound(e, "particle_1");
  play_burst(e, "particles_set_1");
  // All three particle calls play this same emitter; they differ in their sound and in the set
  // played before it.
  play_burst(e, "last_2 (1)");
}
// The second burst shares its sound with the third.
void morvek::particles_2(Engine& e) {
  play_sound(e, "particles_3");
  play_burst(e, "particles_set_2");
  play_burst(e, "last_2 (1)");
}
void morvek::particles_3(Engine& e) {
  play_sound(e, "particles_3");
  play_burst(e, "last_2 (1)");
}

// The toggles taking an object leave the engine unused; only the overloads taking a name need it,
// for the lookup.
void morvek::col_on(Engine&, GameObject& str) { str.need<platform::BoxCollider>().set_enabled(true); }
void morvek::col_on(Engine& e, const std::string& str) { col_on(e, e.scene().find(str)); }
void morvek::col_off(Engine&, GameObject& str) { str.need<platform::BoxCollider>().set_enabled(false); }
void morvek::col_off(Engine& e, const std::string& str) { col_off(e, e.scene().find(str)); }
// Switches the TapButton alone; a BoxCollider on the same object keeps its own state and is
// switched by col_on and col_off.
void morvek::but_on(Engine&, GameObject& str) { str.need<platform::TapButton>().set_enabled(true); }
void morvek::but_on(Engine& e, const std::string& str) { but_on(e, e.scene().find(str)); }
void morvek::but_off(Engine&, GameObject& str) { str.need<platform::TapButton>().set_enabled(false); }
void morvek::but_off(Engine& e, const std::string& str) { but_off(e, e.scene().find(str)); }
// Hides or shows only this object's Sprite: its collider and button are not touched, so a hidden
// object needs col_off or but_off as well if it must stop reacting.
void morvek::sprite_on(Engine&, GameObject& str) { str.need<platform::Sprite>().visible = true; }
void morvek::sprite_on(Engine& e, const std::string& str) { sprite_on(e, e.scene().find(str)); }
void morvek::sprite_off(Engine&, GameObject& str) { str.need<platform::Sprite>().visible = false; }
void morvek::sprite_off(Engine& e, const std::string& str) { sprite_off(e, e.scene().find(str)); }
void morvek::layer(Engine&, GameObject& str, int n) { str.need<platform::Sprite>().order = n; }
void morvek::layer(Engine& e, const std::string& str, int n) { layer(e, e.scene().find(str), n); }

void morvek::move(Engine&, GameObject& target, float val_1, float val_2, float t) {
  table_tween::move_to(target, {{"x", val_1}, {"y", val_2}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::move(Engine& e, const std::string& target, float val_1, float val_2, float t) {
  move(e, e.scene().find(target), val_1, val_2, t);
}
// Names only x in the table, so no y target is given, unlike move, which sets both.
void morvek::move_x(Engine&, GameObject& target, float val, float t) {
  table_tween::move_to(target, {{"x", val}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::move_x(Engine& e, const std::string& target, float val, float t) {
  move_x(e, e.scene().find(target), val, t);
}
void morvek::move_y(Engine&, GameObject& target, float val, float t) {
  table_tween::move_to(target, {{"y", val}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::move_y(Engine& e, const std::string& target, float val, float t) {
  move_y(e, e.scene().find(target), val, t);
}

void morvek::rotate(Engine&, GameObject& target, float val, float t) {
  table_tween::rotate_to(target, {{"z", val}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::rotate(Engine& e, const std::string& target, float val, float t) {
  rotate(e, e.scene().find(target), val, t);
}
// Gives a speed where the other turns give a time, so a round's length follows from the angle: val
// 1 is 360 degrees, about 0.51 s at 700 degrees a second, and val 2 takes about 1.03 s.
void morvek::rotate_by(Engine&, GameObject& target, float val) {
  table_tween::rotate_by(target, {{"z", val}, {"easetype", Ease::Linear}, {"speed", 700.0f}, {"looptype", Loop::Loop}});
}
void morvek::rotate_by(Engine& e, const std::string& target, float val) { rotate_by(e, e.scene().find(target), val); }

void morvek::scale(Engine&, GameObject& target, float val_1, float val_2, float t) {
  table_tween::scale_to(target, {{"x", val_1}, {"y", val_2}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::scale(Engine& e, const std::string& target, float val_1, float val_2, float t) {
  scale(e, e.scene().find(target), val_1, val_2, t);
}
void morvek::scale_y(Engine&, GameObject& target, float val, float t) {
  table_tween::scale_to(target, {{"y", val}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::scale_y(Engine& e, const std::string& target, float val, float t) {
  scale_y(e, e.scene().find(target), val, t);
}

// Here t is the length of one round, not of the whole effect: with t 0.2 the turn restarts five
// times a second. The call has no end of its own.
void morvek::shake(Engine&, GameObject& target, float val_1, float val_2, float t) {
  table_tween::rotate_to(
      target, {{"x", val_1}, {"y", val_2}, {"easetype", Ease::Linear}, {"time", t}, {"looptype", Loop::Loop}});
}
void morvek::shake(Engine& e, const std::string& target, float val_1, float val_2, float t) {
  shake(e, e.scene().find(target), val_1, val_2, t);
}
void morvek::shake_x(Engine&, GameObject& target, float val, float t) {
  table_tween::rotate_to(target, {{"x", val}, {"easetype", Ease::Linear}, {"time", t}, {"looptype", Loop::Loop}});
}
void morvek::shake_x(Engine& e, const std::string& target, float val, float t) {
  shake_x(e, e.scene().find(target), val, t);
}
void morvek::shake_y(Engine&, GameObject& target, float val, float t) {
  table_tween::rotate_to(target, {{"y", val}, {"easetype", Ease::Linear}, {"time", t}, {"looptype", Loop::Loop}});
}
void morvek::shake_y(Engine& e, const std::string& target, float val, float t) {
  shake_y(e, e.scene().find(target), val, t);
}
void morvek::shake_z(Engine&, GameObject& target, float val, float t) {
  table_tween::rotate_to(target, {{"z", val}, {"easetype", Ease::Linear}, {"time", t}, {"looptype", Loop::Loop}});
}
void morvek::shake_z(Engine& e, const std::string& target, float val, float t) {
  shake_z(e, e.scene().find(target), val, t);
}

// Each way takes 0.5 s, so a full pulse lasts one second. An object already at 0.8 shows no pulse,
// as both ends are then the same.
void morvek::pop_up(Engine&, GameObject& target) {
  table_tween::scale_to(
      target, {{"x", 0.8f}, {"y", 0.8f}, {"easetype", Ease::Linear}, {"time", 0.5f}, {"looptype", Loop::PingPong}});
}
void morvek::pop_up(Engine& e, const std::string& target) { pop_up(e, e.scene().find(target)); }
// Ends at scale 1 whatever size the object had when pop_up began, so it suits only objects whose
// resting scale is 1.
void morvek::pop_Stop(Engine&, GameObject& target) {
  table_tween::scale_to(target, {{"x", 1.0f}, {"y", 1.0f}, {"easetype", Ease::Linear}, {"time", 0.1f}});
}
void morvek::pop_Stop(Engine& e, const std::string& target) { pop_Stop(e, e.scene().find(target)); }

// Unlike the other tweens, the object overload needs the engine here, to look up the path by name.
void morvek::move_path(Engine& e, GameObject& target, const std::string& path_name, float t) {
  table_tween::move_to(target, {{"path", table_tween::path(e, path_name)}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::move_path(Engine& e, const std::string& target, const std::string& path_name, float t) {
  move_path(e, e.scene().find(target), path_name, t);
}

// Passes the position whole, where move names x and y only.
void morvek::move_to(Engine&, GameObject& target, GameObject& ob2, float t) {
  table_tween::move_to(target, {{"position", ob2.position()}, {"easetype", Ease::Linear}, {"time", t}});
}
void morvek::move_to(Engine& e, const std::string& target, const std::string& ob2, float t) {
  // Looked up in a statement of its own, which fixes the order: the target is searched for before
  // ob2, and both are found before the tween starts.
  GameObject& o = e.scene().find(target);
  move_to(e, o, e.scene().find(ob2), t);
}

// The reference is taken by value, so the coroutine keeps its own copy while it is suspended.
platform::Routine morvek::call_out_fun(platform::ObjectRef obj) {
  table_tween::move_to(obj.get(), {{"y", 1.0f}, {"easetype", Ease::Spring}, {"time", 1.0f}});
  // The wait counts from the start of the first tween: one second of movement, then one second at
  // rest.
  co_await platform::wait(2.0);
  // The object is fetched again through the reference rather than held across the wait. The
  // routine ends as soon as this tween has started, about a second before the movement does.
  table_tween::move_to(obj.get(), {{"y", 4.0f}, {"easetype", Ease::Spring}, {"time", 1.0f}});
}

}  // namespace morvek_namespace
