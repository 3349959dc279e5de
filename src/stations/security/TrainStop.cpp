/*
 * Moves the security check along from clip frames: the train halts, a passenger is scanned and
 * leaves, then the bags ride the belt. Many callbacks switch animators off or on, which passes
 * control from one object's clip to the next. The shared state sits in SecurityCheck: countCh
 * picks the passenger and is advanced by abcd(), while count2 tells BegnewDone() whether the bag
 * part is over. Pauses that no clip supplies are routines, which look up their objects after the
 * wait.
 */
#include "stations/security/TrainStop.hpp"

#include <string>

#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/PresetTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/security/SecurityCheck.hpp"
#include "shell/flow/Stations.hpp"

namespace security {

using morvek_namespace::morvek;
using platform::Animator;
using platform::GameObject;
using platform::Sound;
using platform::Sprite;
using platform::Vec3;
namespace tween = platform::tween;

namespace {

constexpr float kTrainStopX = 1.5f;
constexpr int kBehindOrder = 6;
constexpr int kFrontOrder = 22;
constexpr Vec3 kInScanner{0.03f, -0.91f, 0};
constexpr Vec3 kLeaveScanner{0.03f, -2.43f, 0};
constexpr int kPassengers = 3;
constexpr int kCleanBags = 2;

}  // namespace

// The animator goes off first so the clip cannot pull the object away from x = 1.5, where the
// zero-length tween puts it.
void TrainStop::railstop() {
  object().need<Animator>().set_enabled(false);
  tween::move_x(object(), kTrainStopX, 0.0f);
  tween::play_preset(scene().find("Left"), "1");
  tween::play_preset(scene().find("Right"), "1");
}

void TrainStop::boy1() { object().need<Sprite>().order = kBehindOrder; }

void TrainStop::boy2() { object().need<Sprite>().order = kFrontOrder; }

void TrainStop::boy3() {
  object().need<Animator>().set_enabled(false);
  scene().find("laser").need<Animator>().set_enabled(true);
  scene().find("Beep").need<Sound>().play();
  float s = 0;
  switch (GameManager::Instance().Chraac) {
    case 0:
    case 3: s = 0.73f; break;
    case 1:
    case 2: s = 1.0f; break;
    // A Chraac outside 0..3 gets no new position or size, though the laser and the beep are
    // already running.
    default: return;
  }
  tween::move(object(), kInScanner, 0.0f);
  tween::scale(object(), {s, s, 0}, 0.0f);
}

void TrainStop::Scan_On() {
  engine().log().info("scanner on...");
  Animator& button = security.get().Scanner_btn.get();
  button.object().need<platform::TapButton>();
  platform::arm(button.object(), true);
}

void TrainStop::LaserDone() {
  ++A;
  engine().log().info("laser" + std::to_string(A));
  platform::Scene& s = scene();
  s.find("train").set_parent(&s.find("GameObject"), true);
  object().need<Sprite>().visible = false;
  object().need<Animator>().set_enabled(false);
  SecurityCheck& station = security.get();
  station.Screen->set_active(false);
  engine().log().info(station.Charac.at(GameManager::Instance().Chraac)->name());
  // countCh still names the passenger being scanned; abcd() moves it on only after this slide of
  // 0.5 s.
  GameObject& passenger = station.Charac.at(station.countCh).get();
  passenger.need<Animator>().set_enabled(false);
  tween::move(passenger, kLeaveScanner, 0.5f);
  s.find("Beep").need<Sound>().stop();
  s.find("ConSound").need<Sound>().play();
  start_routine(abcd());
}

// Waits out the slide begun in LaserDone(), then hides the passenger and advances countCh. From 0
// it goes to 1 and passenger 1 comes on; from 2 it goes to 3, which is no longer below
// kPassengers, so Working gives way to OtherObj.
platform::Routine TrainStop::abcd() {
  co_await platform::wait(0.5);
  SecurityCheck& station = security.get();
  station.Charac.at(station.countCh)->set_active(false);
  ++station.countCh;
  if (station.countCh < kPassengers) {
    GameObject& next = station.Charac.at(station.countCh).get();
    next.set_active(true);
    next.need<Animator>().set_enabled(true);
  } else {
    station.Working->set_active(false);
    station.OtherObj->set_active(true);
  }
}

void TrainStop::Begnew1() {
  engine().log().info("bag new one");
  platform::Scene& s = scene();
  s.find("ConSound").need<Sound>().pause();
  object().need<Animator>().set_enabled(false);
  s.find("Coneyor").need<Animator>().set_enabled(false);
  GameObject& button = s.find("scan_btn");
  button.need<platform::TapButton>();
  button.need<Animator>();
  platform::arm(button, true);
}

void TrainStop::BegnewDone() {
  SecurityCheck& station = security.get();
  engine().log().info(std::to_string(station.count2));
  // With count2 up to 2, the third entry of bagsObject is set going and the station stays; from 3
  // on the bag part ends and "next" slides in. This method only reads count2.
  if (station.count2 <= kCleanBags) {
    station.bagsObject.at(2)->need<Animator>().set_enabled(true);
    return;
  }
  platform::Scene& s = scene();
  s.remove(object());
  s.find("Coneyor").need<Animator>().set_enabled(false);
  tween::move_x(s.find("next"), kLeaveShownX, 1.0f).ease(platform::tween::Ease::InOutBack);
  platform::hint::arm_tap(s.find("next"));
  morvek::particles_1(engine());
  morvek::good_job(engine());
}

// Halts the belt, its sound and this object's clip together; two seconds later BegStop() restarts
// the belt and the sound, along with the clip of "Beg".
void TrainStop::Beg1() {
  platform::Scene& s = scene();
  s.find("ConSound").need<Sound>().pause();
  object().need<Animator>().set_enabled(false);
  s.find("Coneyor").need<Animator>().set_enabled(false);
  start_routine(BegStop());
}

platform::Routine TrainStop::BegStop() {
  co_await platform::wait(2.0);
  platform::Scene& s = scene();
  s.find("Beg").need<Animator>().set_enabled(true);
  s.find("Coneyor").need<Animator>().set_enabled(true);
  s.find("ConSound").need<Sound>().play();
}

void TrainStop::Beg2() {
  // For good: this timeline can never run again.
  object().remove(object().need<Animator>());
  scene().find("Begnew").need<Animator>().set_enabled(true);
}

void TrainStop::BegStopnew() { start_routine(beg_stop_new_routine()); }

// Counted from the call, light2 starts at 1 s, the three tool pictures follow at 2, 3 and 4 s, and
// the alarm stops at 5 s as the cover appears. Black is scaled up at 12 s and the items get their
// colliders at 12.2 s.
platform::Routine TrainStop::beg_stop_new_routine() {
  co_await platform::wait(1.0);
  scene().find("light2").need<Animator>().set_enabled(true);
  for (size_t i = 0; i < 3; ++i) {
    co_await platform::wait(1.0);
    Sprite& picture = scene().find("tool1").need<Sprite>();
    picture.visible = true;
    picture.image = security.get().tools.at(i);
  }
  co_await platform::wait(1.0);
  scene().find("Alarm").need<Sound>().stop();
  GameObject& cover = security.get().BlackScreen.at(1).get();
  cover.set_active(true);
  tween::scale(cover, {1, 1, 0}, 0.0f);
  co_await platform::wait(7.0);
  tween::scale(scene().find("Black"), {1, 1, 0}, 0.0f);
  co_await platform::wait(0.2);
  for (int i = 1; i <= 3; ++i) {
    GameObject& item = scene().find("Item" + std::to_string(i));
    item.need<platform::BoxCollider>().set_enabled(true);
    // In a scene without a basket the items still become touchable; only the drag hint is left
    // out.
    if (GameObject* basket = scene().try_find("Basket")) platform::hint::arm_drag(item, *basket);
  }
}

}  // namespace security
