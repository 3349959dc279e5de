// The feedback effects every station calls: click sounds, the hit burst, spoken praise,
// celebration bursts and small toggles. Stateless: each call looks up the scene objects
// it needs by name at that moment; a missing one ends the call (platform::Missing).
#pragma once
#include <string>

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

  // The click sound object for a drawn number 1..18.
  static const char* click_name(int number);
};

}  // namespace morvek_namespace
