// The feedback effects every station calls: click sounds, the hit burst, spoken praise,
// celebration bursts and small toggles; and one-line table tweens (linear unless told).
// Stateless: each call looks up the scene objects it needs by name at that moment; a
// missing one ends the call (platform::Missing) before any tween starts.
#pragma once
#include <string>

#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace morvek_namespace {

class morvek {
 public:
  // One of the 18 click sounds, drawn uniformly.
  static void click(platform::Engine& e);
  // Moves the burst "Hit_03" to ob's world position now and plays it there.
  static void hit(platform::Engine& e, platform::GameObject& ob);
  static void hit(platform::Engine& e, const std::string& ob);

  static void amazing(platform::Engine& e);
  static void amazing_u(platform::Engine& e);
  static void fantastic(platform::Engine& e);
  static void good_job(platform::Engine& e);
  static void nice(platform::Engine& e);
  static void very_good(platform::Engine& e);
  static void outstanding(platform::Engine& e);
  static void splendid(platform::Engine& e);

  static void particles_1(platform::Engine& e);
  static void particles_2(platform::Engine& e);
  static void particles_3(platform::Engine& e);

  static void col_on(platform::Engine& e, platform::GameObject& str);
  static void col_on(platform::Engine& e, const std::string& str);
  static void col_off(platform::Engine& e, platform::GameObject& str);
  static void col_off(platform::Engine& e, const std::string& str);
  static void but_on(platform::Engine& e, platform::GameObject& str);
  static void but_on(platform::Engine& e, const std::string& str);
  static void but_off(platform::Engine& e, platform::GameObject& str);
  static void but_off(platform::Engine& e, const std::string& str);
  static void sprite_on(platform::Engine& e, platform::GameObject& str);
  static void sprite_on(platform::Engine& e, const std::string& str);
  static void sprite_off(platform::Engine& e, platform::GameObject& str);
  static void sprite_off(platform::Engine& e, const std::string& str);
  static void layer(platform::Engine& e, platform::GameObject& str, int n);
  static void layer(platform::Engine& e, const std::string& str, int n);

  // Table tweens, each by object and by name; they return at once.
  // World x and y in t seconds.
  static void move(platform::Engine& e, platform::GameObject& target, float val_1, float val_2, float t);
  static void move(platform::Engine& e, const std::string& target, float val_1, float val_2, float t);
  static void move_x(platform::Engine& e, platform::GameObject& target, float val, float t);
  static void move_x(platform::Engine& e, const std::string& target, float val, float t);
  static void move_y(platform::Engine& e, platform::GameObject& target, float val, float t);
  static void move_y(platform::Engine& e, const std::string& target, float val, float t);
  // To val degrees about z.
  static void rotate(platform::Engine& e, platform::GameObject& target, float val, float t);
  static void rotate(platform::Engine& e, const std::string& target, float val, float t);
  // val full turns at 700 degrees a second, again and again for ever.
  static void rotate_by(platform::Engine& e, platform::GameObject& target, float val);
  static void rotate_by(platform::Engine& e, const std::string& target, float val);
  static void scale(platform::Engine& e, platform::GameObject& target, float val_1, float val_2, float t);
  static void scale(platform::Engine& e, const std::string& target, float val_1, float val_2, float t);
  static void scale_y(platform::Engine& e, platform::GameObject& target, float val, float t);
  static void scale_y(platform::Engine& e, const std::string& target, float val, float t);
  // Turn to the angles in t seconds, jump back and turn again, for ever (no swing).
  static void shake(platform::Engine& e, platform::GameObject& target, float val_1, float val_2, float t);
  static void shake(platform::Engine& e, const std::string& target, float val_1, float val_2, float t);
  static void shake_x(platform::Engine& e, platform::GameObject& target, float val, float t);
  static void shake_x(platform::Engine& e, const std::string& target, float val, float t);
  static void shake_y(platform::Engine& e, platform::GameObject& target, float val, float t);
  static void shake_y(platform::Engine& e, const std::string& target, float val, float t);
  static void shake_z(platform::Engine& e, platform::GameObject& target, float val, float t);
  static void shake_z(platform::Engine& e, const std::string& target, float val, float t);
  // Pulses between its size and 0.8 for ever; pop_Stop goes back to size 1.
  static void pop_up(platform::Engine& e, platform::GameObject& target);
  static void pop_up(platform::Engine& e, const std::string& target);
  static void pop_Stop(platform::Engine& e, platform::GameObject& target);
  static void pop_Stop(platform::Engine& e, const std::string& target);
  // Through the points of a path of the scene's TweenPaths.
  static void move_path(platform::Engine& e, platform::GameObject& target, const std::string& path_name, float t);
  static void move_path(platform::Engine& e, const std::string& target, const std::string& path_name, float t);
  // To where ob2 is now; a later move of ob2 changes nothing.
  static void move_to(platform::Engine& e, platform::GameObject& target, platform::GameObject& ob2, float t);
  static void move_to(platform::Engine& e, const std::string& target, const std::string& ob2, float t);
  // The caller runs it: up to y 1, two seconds later up to y 4, springing both times.
  static platform::Routine call_out_fun(platform::ObjectRef obj);

  // The click sound object for a drawn number 1..18.
  static const char* click_name(int number);
};

}  // namespace morvek_namespace
