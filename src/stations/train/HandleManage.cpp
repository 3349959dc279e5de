/*
 * Flips the lever and its lamp on each press while a shared game-state counter decides when "next"
 * comes in. A alone picks the picture; Handle alone counts towards the end, and TainScript::start
 * sets it back to zero.
 */
#include "stations/train/HandleManage.hpp"

#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/hint/Hint.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/train/TainScript.hpp"

namespace train {

namespace tween = platform::tween;

namespace {

constexpr int kPressesForNext = 5;

}  // namespace

void HandleManage::on_press() {
  GameManager& gm = GameManager::Instance();
  A += 1;
  gm.Handle += 1;
  scene().find("StampSound").need<platform::Sound>().play();
  // The lamp must stay the lever's first child, since it is found by position.
  platform::GameObject& lamp = object().child(0);
  if (A == 1) {
    object().need<platform::Sprite>().image = Handless.at(0);
    lamp.need<platform::Sprite>().image = Lights.at(0);
  }
  // Resetting A here makes the pictures alternate: presses 1 to 5 show entries 0, 1, 0, 1, 0.
  if (A == 2) {
    object().need<platform::Sprite>().image = Handless.at(1);
    lamp.need<platform::Sprite>().image = Lights.at(1);
    A = 0;
  }
  // A sixth press still flips the lever but does not repeat this step.
  if (gm.Handle == kPressesForNext) {
    platform::GameObject& next = scene().find("next");
    tween::scale(next, {1, 1, 1}, 1.0f).ease(tween::Ease::InOutBack);
    platform::hint::disarm(object());
    platform::hint::arm_tap(next);
  }
}

void HandleManage::HandleOFF() {
  cab->BlackScrens.at(0)->set_active(false);
  platform::GameObject& strips = scene().find("StipPortion");
  strips.need<platform::TapButton>().set_enabled(true);
  strips.need<platform::ShinyEffect>().set_enabled(true);
  platform::hint::disarm_all(strips);
  platform::hint::arm_tap(strips);
}

}  // namespace train
