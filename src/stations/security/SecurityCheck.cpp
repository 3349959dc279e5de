/*
 * Drives the station through short entry points that react to taps and finished animations, with
 * coroutines for whatever must happen later. The opening cover gives way to the decoration icons,
 * Butn switches panels, the scanner buttons start laser and sound, and the third bag leads through
 * a black screen to the items for the basket. Progress lives in count2 and in which objects are
 * active. Coroutines look objects up again after a wait instead of keeping references across it.
 */
#include "stations/security/SecurityCheck.hpp"

#include <algorithm>
#include <string>

#include "helpers/morvek.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/tween/PresetTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/security/ToppingScript.hpp"

namespace security {

using morvek_namespace::morvek;
using platform::Animator;
using platform::GameObject;
using platform::Sound;
using platform::Sprite;

namespace {

constexpr int kFloorPanel = 1;
constexpr int kChairPanel = 2;
constexpr int kCleanBags = 2;

}  // namespace

void SecurityCheck::start() {
  GameManager& gm = GameManager::Instance();
  gm.Chraac = 0;
  engine().log().info(std::string() + std::to_string(gm.Chraac));
  Charac.at(gm.Chraac)->set_active(true);
}

void SecurityCheck::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(scenes::kMenu);
}

void SecurityCheck::BlackDone() { start_routine(StopBlack1()); }

platform::Routine SecurityCheck::StopBlack1() {
  co_await platform::wait(2.0);
  BlackScreen.at(0)->set_active(false);
  // Scene-wide: every preset with the id, not only the icons' own.
  scene().find("FloorIcon");
  platform::tween::play_presets(engine(), "2");
  scene().find("ChairIcon");
  platform::tween::play_presets(engine(), "3");
  show_decoration_hints();
}

// The controller holds no reference to the decoration script, so it asks the scene for the live
// ones; each works out its own hints.
void SecurityCheck::show_decoration_hints() {
  for (ToppingScript* t : scene().live_components<ToppingScript>()) t->show_hints();
}

void SecurityCheck::Butn(int Sel) {
  platform::Scene& s = scene();
  if (Sel == kFloorPanel) {
    morvek::click(engine());
    morvek::hit(engine(), s.find("FloorIcon"));
    Panell.at(0)->set_active(true);
    Panell.at(1)->set_active(false);
  } else if (Sel == kChairPanel) {
    morvek::click(engine());
    morvek::hit(engine(), s.find("ChairIcon"));
    Panell.at(0)->set_active(false);
    Panell.at(1)->set_active(true);
  }
  // Comes after the panel switch, because the hints depend on which panel is active. Another Sel
  // value changes no panel but still gets here and scrolls.
  show_decoration_hints();
  platform::ComponentRef<platform::UiScrollView> view = s.find("P").need<platform::UiScrollView>();
  start_routine(AutoScroll(view, 1.0f, 0.0f, 2.0f));
}

platform::Routine SecurityCheck::AutoScroll(platform::ComponentRef<platform::UiScrollView> srollRect,
                                            float startPosition, float endPosition, float duration) {
  co_await platform::wait(0.5);
  engine().log().info("L");
  float t = 0;
  do {
    // At duration 2, a frame of 0.1 s adds 0.05 to t, so a scroll from 1 to 0 then stands at 0.95.
    // The last frame may pass 1, and the clamp below makes it end on endPosition.
    t += static_cast<float>(engine().clock().delta()) / duration;
    // Asked for in every frame: the view may go away during the scroll, and the loop then just
    // runs out its time.
    if (platform::UiScrollView* view = srollRect.try_get()) {
      float v = platform::lerp(startPosition, endPosition, std::min(t, 1.0f));
      view->set_horizontal_normalized(v);
      view->set_vertical_normalized(v);
    }
    co_await platform::next_frame();
  } while (t < 1.0f);
}

void SecurityCheck::DoorDone() { scene().find("Boy").need<Animator>().set_enabled(true); }

void SecurityCheck::Scanerr_btn() {
  Animator& button = Scanner_btn.get();
  button.object().need<platform::TapButton>();
  // Disarmed so that a second tap cannot restart the laser while it runs.
  platform::arm(button.object(), false);
  scene().find("laser").need<Animator>().set_enabled(true);
  scene().find("Beep").need<Sound>().play();
  Screen->set_active(true);
}

void SecurityCheck::Next11() {
  finish_station(engine());
  engine().load_scene(scenes::kMap);
}

void SecurityCheck::Scan_Bag() { start_routine(scan_bag_routine()); }

platform::Routine SecurityCheck::scan_bag_routine() {
  platform::Scene& s = scene();
  s.find("Beep").need<Sound>().play();
  GameObject& button = s.find("scan_btn");
  button.need<platform::TapButton>();
  button.need<Animator>();
  platform::arm(button, false);
  GameObject& light = s.find("laser_light2");
  light.need<Animator>().set_enabled(true);
  light.need<Sprite>().visible = true;

  co_await platform::wait(4.0);

  GameObject& light_after = scene().find("laser_light2");
  light_after.need<Animator>().set_enabled(false);
  light_after.need<Sprite>().visible = false;
  ++count2;
  // count2 has just been raised: the first bag gives 1 and moves bagsObject 0, the second gives 2
  // and moves bagsObject 1, the third gives 3 and raises the alarm.
  if (count2 <= kCleanBags) {
    engine().log().info("ok");
    bagsObject.at(count2 - 1)->need<Animator>().set_enabled(true);
    scene().find("Coneyor").need<Animator>().set_enabled(true);
    scene().find("ok_clear").need<Sprite>().visible = true;
    co_await platform::wait(1.0);
    scene().find("ok_clear").need<Sprite>().visible = false;
    scene().find("Beep").need<Sound>().stop();
  } else {
    scene().find("Beep").need<Sound>().stop();
    scene().find("Alarm").need<Sound>().play();
    // Stays up when this routine ends; Blackstop2 takes it down.
    BlackScreen.at(1)->set_active(true);
    co_await platform::wait(1.0);
    scene().find("Alarm").need<Sound>().stop();
    engine().log().info("rola hai");
  }
}

void SecurityCheck::Blackdone1() { start_routine(Blackstop2()); }

platform::Routine SecurityCheck::Blackstop2() {
  co_await platform::wait(1.0);
  BlackScreen.at(1)->set_active(false);
  platform::tween::scale(Tools_Object.get(), {1, 1, 0}, 0.5f);
  co_await platform::wait(0.5);
  GameObject& items = Tools_Object->child(0);
  for (size_t i = 0; i < 3; ++i) {
    // Comes after the 0.5 s growth, so that an item is not grabbed while the tools are still
    // scaling.
    items.child(i).need<platform::BoxCollider>().set_enabled(true);
    if (GameObject* basket = scene().try_find("Basket")) platform::hint::arm_drag(items.child(i), *basket);
  }
}

}  // namespace security
