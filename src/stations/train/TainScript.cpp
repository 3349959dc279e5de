/*
 * Runs the train cab as a chain in which each step arms the next: the opening cover, two maps, the
 * lever panel, the strip panel, the ignition and finally the handle that starts the train.
 * Controls are found by name in the scene, and arm_control and spend_control switch most of them
 * on and off. The panels do their own counting in GameManager, which start resets; their close
 * controls lead back here to continue the chain.
 */
#include "stations/train/TainScript.hpp"

#include <string>

#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "promo/EndCard.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"

namespace train {

using morvek_namespace::morvek;
using platform::Animator;
using platform::GameObject;
using platform::ShinyEffect;
using platform::TapButton;
namespace tween = platform::tween;

namespace {

// Indices into BlackScrens. HandleManage::HandleOFF also uses entry 0, as a plain number, so
// reordering the list affects both.
constexpr int kLeverPanel = 0;
constexpr int kStripPanel = 1;
constexpr float kHandlePulledY = -2.43f;
// Matches the five named rows in Drag4.cpp.
constexpr int kStrips = 5;
// The setting shared with the pause menu's "rate".
constexpr const char* kStoreSetting = "store_url";

}  // namespace

void TainScript::start() {
  GameManager& gm = GameManager::Instance();
  // The panels compare these counters for equality. If Handle were still 5 from an earlier visit,
  // the next press would make it 6 and "next" would not come.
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
  GameObject& map1 = scene().find("Map1");
  map1.need<TapButton>().set_enabled(true);
  platform::hint::arm_tap(map1);
}

// Sele 1 must come before 2, because the first map switches on the second one's button and
// indicator. Other values do nothing.
void TainScript::Naksha1(int Sele) {
  platform::Scene& s = scene();
  if (Sele == 1) {
    morvek::click(engine());
    morvek::hit(engine(), s.find("Map1"));
    s.remove(s.find("Indi1"));
    // Indi1 has just been removed and a second run would look for it again, so the map's button
    // goes off in the same call.
    s.find("Map1").need<TapButton>().set_enabled(false);
    platform::hint::disarm(s.find("Map1"));
    s.find("Map2").need<TapButton>().set_enabled(true);
    platform::hint::arm_tap(s.find("Map2"));
    s.find("Indi2").need<Animator>().set_enabled(true);
    s.find("Map1").need<platform::Sprite>().visible = true;
  } else if (Sele == 2) {
    s.remove(s.find("Indi2"));
    morvek::click(engine());
    morvek::hit(engine(), s.find("Map2"));
    s.find("Map2").need<TapButton>().set_enabled(false);
    platform::hint::disarm(s.find("Map2"));
    s.find("Map2").need<platform::Sprite>().visible = true;
    arm_control("HandlePortion");
  }
}

void TainScript::HandleBtn() {
  morvek::click(engine());
  GameObject& control = scene().find("HandlePortion");
  morvek::hit(engine(), control);
  spend_control(control);
  BlackScrens.at(kLeverPanel)->set_active(true);
  platform::hint::arm_tap(scene().find("Lever"));
}

// Closes the lever panel with praise, then opens the way to the strips. Old hints are cleared
// before the next control is armed.
void TainScript::HandleOFF() {
  morvek::fantastic(engine());
  morvek::particles_3(engine());
  BlackScrens.at(kLeverPanel)->set_active(false);
  platform::hint::disarm_all(object());
  arm_control("StipPortion");
}

void TainScript::StripBtn() {
  morvek::click(engine());
  GameObject& control = scene().find("StipPortion");
  morvek::hit(engine(), control);
  spend_control(control);
  BlackScrens.at(kStripPanel)->set_active(true);
  // Each strip across to the green end of its rail.
  platform::Scene& s = scene();
  // Pairs by number: "Button1" is hinted towards "StripEnd1", and so on to 5. A strip whose end
  // object is absent just gets no hint.
  for (int i = 1; i <= kStrips; ++i)
    if (GameObject* end = s.try_find("StripEnd" + std::to_string(i)))
      platform::hint::arm_drag(s.find("Button" + std::to_string(i)), *end);
}

void TainScript::StripOff() {
  morvek::nice(engine());
  morvek::particles_3(engine());
  BlackScrens.at(kStripPanel)->set_active(false);
  platform::hint::disarm_all(object());
  arm_control("BtnOf");
}

// Unlike spend_control, this removes the shine and keeps the animator, and it swaps the pictures
// of the button and both lights before arming the handle.
void TainScript::Ignition() {
  platform::Scene& s = scene();
  morvek::click(engine());
  GameObject& ignition = s.find("BtnOf");
  morvek::hit(engine(), ignition);
  ignition.need<TapButton>();
  ignition.need<Animator>();
  platform::arm(ignition, false);
  ignition.remove(ignition.need<ShinyEffect>());
  ignition.need<platform::Sprite>().image = Btns.at(0);
  s.find("Light1").need<platform::Sprite>().image = Btnred.at(0);
  s.find("Light2").need<platform::Sprite>().image = Btnred.at(0);
  arm_control("handle");
}

// The control must carry a button, an animator and a shine. One that spend_control has handled no
// longer has its animator, so it cannot be armed again here.
void TainScript::arm_control(const char* name) {
  GameObject& control = scene().find(name);
  control.need<TapButton>();
  control.need<Animator>();
  control.need<ShinyEffect>();
  platform::arm(control, true);
}

void TainScript::spend_control(GameObject& control) {
  control.need<TapButton>();
  control.need<ShinyEffect>();
  Animator& animator = control.need<Animator>();
  // The control is disarmed while its animator is still attached; the removal has to come last.
  platform::arm(control, false);
  // It never animates again.
  control.remove(animator);
}

void TainScript::BtnMove() { start_routine(departure()); }

platform::Routine TainScript::departure() {
  morvek::click(engine());
  GameObject& handle = scene().find("handle");
  morvek::hit(engine(), handle);
  spend_control(handle);
  tween::move_y(handle, kHandlePulledY, 2.0f);

  // The handle travels for 2 seconds, so the gauges and the background start half a second before
  // it arrives.
  co_await platform::wait(1.5);

  platform::Scene& s = scene();
  s.find("Meter").child(0).need<Animator>().set_enabled(true);
  s.find("Meter1").child(0).need<Animator>().set_enabled(true);
  s.find("bg4").need<Animator>().set_enabled(true);
  // The delays count from the end of the wait: "rep" starts moving 3.5 seconds after the press and
  // "rat" 4 seconds after it, each sliding for one second.
  tween::move_x(s.find("rep"), kLeaveShownX, 1.0f).ease(tween::Ease::InOutBack).delay(2.0f);
  tween::move_x(s.find("rat"), kLeaveShownX, 1.0f).ease(tween::Ease::InOutBack).delay(2.5f);
  // On: the way back to the map; rating asks a grown-up and is never hinted.
  platform::hint::arm_tap(s.find("rep"));
  morvek::particles_1(engine());
  morvek::good_job(engine());
  s.find("TrainSound").need<platform::Sound>().play();
  s.find("TrainSound1").need<platform::Sound>().play();
  // The station is finished before "rep" has slid in, so leaving early with the back key after
  // this point does not skip it.
  finish_station(engine());
  EndCard::make(engine());
}

// Only loads the map; departure has already called finish_station, unlike the token counter, where
// Next11 calls it too.
void TainScript::Next11() { engine().load_scene(scenes::kMap); }

void TainScript::Rate() { engine().system<platform::LinkGate>().open_link_setting(kStoreSetting); }

}  // namespace train
