#include "stations/train/TainScript.hpp"

#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "promo/EndCard.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"

using morvek_namespace::morvek;
using platform::Animator;
using platform::GameObject;
using platform::ShinyEffect;
using platform::TapButton;
namespace tween = platform::tween;

namespace {

constexpr int kLeverPanel = 0;
constexpr int kStripPanel = 1;
constexpr float kHandlePulledY = -2.43f;
// The setting shared with the pause menu's "rate".
constexpr const char* kStoreSetting = "store_url";

}  // namespace

void TainScript::start() {
  GameManager& gm = GameManager::Instance();
  gm.Handle = 0;
  gm.Stripss = 0;
}

void TainScript::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(scenes::kMap);
}

void TainScript::Blackdone1() { start_routine(Blackstop2()); }

platform::Routine TainScript::Blackstop2() {
  co_await platform::wait(2.0);
  Black->set_active(false);
  scene().find("Indi1").need<Animator>().set_enabled(true);
  scene().find("Map1").need<TapButton>().set_enabled(true);
}

void TainScript::Naksha1(int Sele) {
  platform::Scene& s = scene();
  if (Sele == 1) {
    morvek::click(engine());
    morvek::hit(engine(), s.find("Map1"));
    s.remove(s.find("Indi1"));
    s.find("Map1").need<TapButton>().set_enabled(false);
    s.find("Map2").need<TapButton>().set_enabled(true);
    s.find("Indi2").need<Animator>().set_enabled(true);
    s.find("Map1").need<platform::Sprite>().visible = true;
  } else if (Sele == 2) {
    s.remove(s.find("Indi2"));
    morvek::click(engine());
    morvek::hit(engine(), s.find("Map2"));
    s.find("Map2").need<TapButton>().set_enabled(false);
    s.find("Map2").need<platform::Sprite>().visible = true;
    GameObject& lever = s.find("HandlePortion");
    lever.need<TapButton>().set_enabled(true);
    lever.need<Animator>().set_enabled(true);
    lever.need<ShinyEffect>().set_enabled(true);
  }
}

void TainScript::HandleBtn() {
  morvek::click(engine());
  GameObject& control = scene().find("HandlePortion");
  morvek::hit(engine(), control);
  control.need<TapButton>().set_enabled(false);
  control.need<ShinyEffect>().set_enabled(false);
  control.remove(control.need<Animator>());
  BlackScrens.at(kLeverPanel)->set_active(true);
}

void TainScript::HandleOFF() {
  morvek::fantastic(engine());
  morvek::particles_3(engine());
  BlackScrens.at(kLeverPanel)->set_active(false);
  GameObject& strips = scene().find("StipPortion");
  strips.need<TapButton>().set_enabled(true);
  strips.need<Animator>().set_enabled(true);
  strips.need<ShinyEffect>().set_enabled(true);
}

void TainScript::StripBtn() {
  morvek::click(engine());
  GameObject& control = scene().find("StipPortion");
  morvek::hit(engine(), control);
  control.need<TapButton>().set_enabled(false);
  control.need<ShinyEffect>().set_enabled(false);
  control.remove(control.need<Animator>());
  BlackScrens.at(kStripPanel)->set_active(true);
}

void TainScript::StripOff() {
  morvek::nice(engine());
  morvek::particles_3(engine());
  BlackScrens.at(kStripPanel)->set_active(false);
  GameObject& ignition = scene().find("BtnOf");
  ignition.need<TapButton>().set_enabled(true);
  ignition.need<ShinyEffect>().set_enabled(true);
  ignition.need<Animator>().set_enabled(true);
}

void TainScript::Ignition() {
  platform::Scene& s = scene();
  morvek::click(engine());
  GameObject& ignition = s.find("BtnOf");
  morvek::hit(engine(), ignition);
  ignition.need<TapButton>().set_enabled(false);
  ignition.need<Animator>().set_enabled(false);
  ignition.remove(ignition.need<ShinyEffect>());
  ignition.need<platform::Sprite>().image = Btns.at(0);
  s.find("Light1").need<platform::Sprite>().image = Btnred.at(0);
  s.find("Light2").need<platform::Sprite>().image = Btnred.at(0);
  GameObject& handle = s.find("handle");
  handle.need<TapButton>().set_enabled(true);
  handle.need<ShinyEffect>().set_enabled(true);
  handle.need<Animator>().set_enabled(true);
}

void TainScript::BtnMove() { start_routine(departure()); }

platform::Routine TainScript::departure() {
  morvek::click(engine());
  GameObject& handle = scene().find("handle");
  morvek::hit(engine(), handle);
  handle.need<TapButton>().set_enabled(false);
  handle.need<ShinyEffect>().set_enabled(false);
  handle.remove(handle.need<Animator>());
  tween::move_y(handle, kHandlePulledY, 2.0f);

  co_await platform::wait(1.5);

  platform::Scene& s = scene();
  s.find("Meter").child(0).need<Animator>().set_enabled(true);
  s.find("Meter1").child(0).need<Animator>().set_enabled(true);
  s.find("bg4").need<Animator>().set_enabled(true);
  tween::move_x(s.find("rep"), kLeaveShownX, 1.0f).ease(tween::Ease::InOutBack).delay(2.0f);
  tween::move_x(s.find("rat"), kLeaveShownX, 1.0f).ease(tween::Ease::InOutBack).delay(2.5f);
  morvek::particles_1(engine());
  morvek::good_job(engine());
  s.find("TrainSound").need<platform::Sound>().play();
  s.find("TrainSound1").need<platform::Sound>().play();
  finish_station(engine());
  EndCard::make(engine());
}

void TainScript::Next11() { engine().load_scene(scenes::kMap); }

void TainScript::Rate() { engine().system<platform::LinkGate>().open_link_setting(kStoreSetting); }
