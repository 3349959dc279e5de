#include "stations/token/TokenScript.hpp"

#include <array>
#include <string>

#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/tween/PresetTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "promo/EndCard.hpp"
#include "shell/game_state/GameManager.hpp"
#include "shell/flow/Stations.hpp"

namespace token {

using morvek_namespace::morvek;
namespace tween = platform::tween;

namespace {

// Destination objects for Select = 1..4.
constexpr std::array<const char*, 4> kDestinations = {"canada", "china", "turkey", "USA"};
// Where "next1" waits out of sight.
constexpr platform::Vec3 kNextHidden{10.5f, -2.5f, 0.0f};
// How long the finished counter, its praise and its end card stay before the map.
constexpr double kEndSeen = 3.0;

}  // namespace

void TokenScript::start() {
  GameManager& gm = GameManager::Instance();
  engine().log().info("11" + std::to_string(gm.Chraac));
  platform::Scene& s = scene();
  // Floor and chairs follow indices kept in the game state; at() throws if an index lies outside
  // the list filled by the scene file.
  s.find("Floor").need<platform::Sprite>().image = Farash.at(static_cast<size_t>(gm.FloOr));
  s.find("Chairs").need<platform::Sprite>().image = Kursia.at(static_cast<size_t>(gm.Chairss));
}

void TokenScript::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(scenes::kMap);
}

void TokenScript::Blackdone1() { start_routine(Blackstop2()); }

platform::Routine TokenScript::Blackstop2() {
  co_await platform::wait(2.0);
  Black.get().set_active(false);
  Chracss.at(static_cast<size_t>(countCh)).get().set_active(true);
  platform::GameObject& machine = scene().find("Machine");
  machine.need<platform::PresetTweens>();
  tween::play_presets(engine(), "1");
  for (platform::GameObject* button : machine.children()) platform::hint::arm_tap(*button);
}

void TokenScript::TokenBtn(int Select) {
  // The ticket office reads the stored index unchecked: a bad binding stores nothing.
  if (Select < 1 || Select > static_cast<int>(kDestinations.size())) return;
  GameManager& gm = GameManager::Instance();
  gm.Countries = Select;
  morvek::click(engine());
  morvek::particles_2(engine());
  gm.chSelectedCountries.at(static_cast<size_t>(countCh)) = Select - 1;
  morvek::hit(engine(), kDestinations.at(static_cast<size_t>(Select - 1)));

  platform::GameObject& token = scene().find("Token");
  token.need<platform::Sprite>().image = Tokens.at(static_cast<size_t>(countCh));
  tween::scale_y(token, 1.0f, 2.0f);

  machine_buttons(false);
  platform::GameObject& next = scene().find("next1");
  tween::move_x(next, kLeaveShownX, 1.0f).ease(tween::Ease::InOutBack);
  platform::hint::arm_tap(next);
}

void TokenScript::Next_Passenger() {
  GameManager& gm = GameManager::Instance();
  Chracss.at(static_cast<size_t>(countCh)).get().set_active(false);
  countCh += 1;
  platform::GameObject& next = scene().find("next1");
  // A tap while it is still sliding in would otherwise let the slide carry it back
  // into sight, and a second tap would skip a passenger without a destination.
  tween::kill(next);
  next.set_position(kNextHidden);
  platform::hint::disarm(next);
  if (countCh >= 3) {
    engine().log().info("scene completed...");
    gm.IsToken = true;
    gm.IsTicker = false;
    // The end is seen and celebrated, as at the other stations, before the map comes;
    // the unlock is written at once, so a back key meanwhile cannot lose it.
    finish_station(engine());
    morvek::particles_1(engine());
    morvek::fantastic(engine());
    EndCard::make(engine());
    invoke(
        kEndSeen, [this] { Next11(); }, "Next11");
    return;
  }
  Chracss.at(static_cast<size_t>(countCh)).get().set_active(true);
  platform::GameObject& token = scene().find("Token");
  tween::kill(token);
  token.set_local_scale({1.0f, 0.0f, 0.0f});
  machine_buttons(true);
}

void TokenScript::Come_Character() { Chracss.at(static_cast<size_t>(countCh)).get().set_active(true); }

void TokenScript::Next11() {
  finish_station(engine());
  engine().load_scene(scenes::kMap);
}

void TokenScript::machine_buttons(bool on) {
  platform::GameObject& machine = scene().find("Machine");
  for (size_t i = 0; i < machine.child_count(); ++i) {
    platform::GameObject& button = machine.child(i);
    button.need<platform::TapButton>();
    button.need<platform::Animator>();
    platform::arm(button, on);
  }
}

}  // namespace token
