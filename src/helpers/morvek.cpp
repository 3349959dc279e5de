#include "helpers/morvek.hpp"

#include <array>

#include "platform/engine/Engine.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"

namespace morvek_namespace {

using platform::Engine;
using platform::GameObject;

namespace {

void play_sound(Engine& e, const char* name) { e.scene().find(name).need<platform::Sound>().play(); }
void play_burst(Engine& e, const char* name) { e.scene().find(name).need<platform::ParticleEmitter>().play(); }

}  // namespace

const char* morvek::click_name(int number) {
  static constexpr std::array<const char*, 18> kNames{
      "click-1", "click-2", "click-3", "click-4",  "click-5", "click-6", "click-7", "click-8", "click-9",
      "click-10", "click-11", "Click-12", "click_1", "click_2", "click_3", "click_4", "click_5", "click_6"};
  return kNames.at(static_cast<size_t>(number - 1));
}

void morvek::click(Engine& e) { play_sound(e, click_name(e.random().range(1, 19))); }

void morvek::hit(Engine& e, GameObject& ob) {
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

void morvek::col_on(Engine&, GameObject& str) { str.need<platform::BoxCollider>().set_enabled(true); }
void morvek::col_on(Engine& e, const std::string& str) { col_on(e, e.scene().find(str)); }
void morvek::col_off(Engine&, GameObject& str) { str.need<platform::BoxCollider>().set_enabled(false); }
void morvek::col_off(Engine& e, const std::string& str) { col_off(e, e.scene().find(str)); }
void morvek::but_on(Engine&, GameObject& str) { str.need<platform::TapButton>().set_enabled(true); }
void morvek::but_on(Engine& e, const std::string& str) { but_on(e, e.scene().find(str)); }
void morvek::but_off(Engine&, GameObject& str) { str.need<platform::TapButton>().set_enabled(false); }
void morvek::but_off(Engine& e, const std::string& str) { but_off(e, e.scene().find(str)); }
void morvek::sprite_on(Engine&, GameObject& str) { str.need<platform::Sprite>().visible = true; }
void morvek::sprite_on(Engine& e, const std::string& str) { sprite_on(e, e.scene().find(str)); }
void morvek::sprite_off(Engine&, GameObject& str) { str.need<platform::Sprite>().visible = false; }
void morvek::sprite_off(Engine& e, const std::string& str) { sprite_off(e, e.scene().find(str)); }
void morvek::layer(Engine&, GameObject& str, int n) { str.need<platform::Sprite>().order = n; }
void morvek::layer(Engine& e, const std::string& str, int n) { layer(e, e.scene().find(str), n); }

}  // namespace morvek_namespace
