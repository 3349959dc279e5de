/*
 * Moves a switch strip along its rail and counts presses in the game state that all strips share.
 * A press starts the slide sound, dragging clamps the strip to its row, and the release pauses the
 * sound and may bring in "Next1".
 */
#include "stations/train/Drag4.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"

namespace train {

using platform::Vec3;
namespace tween = platform::tween;

namespace {

constexpr int kPressesForNext = 4;
constexpr std::array<std::pair<std::string_view, float>, 5> kRows = {
    {{"Button1", 2.45f}, {"Button2", 1.45f}, {"Button3", 0.45f}, {"Button4", -0.55f}, {"Button5", -1.55f}}};

platform::Sound& slide_sound(platform::Scene& s) { return s.find("StampSound1").need<platform::Sound>(); }

}  // namespace

// Leaves y untouched when the name is unknown, so use it only after a true result.
bool Drag4::row_height(const std::string& strip, float& y) {
  for (const auto& [name, height] : kRows)
    if (name == strip) {
      y = height;
      return true;
    }
  return false;
}

void Drag4::on_press() {
  begin_hold(false);
  // Counts presses, not different strips: the same strip pressed twice adds two.
  GameManager::Instance().Stripss += 1;
  platform::Sound& sound = slide_sound(scene());
  if (!sound.is_playing()) sound.play();
}

void Drag4::on_drag() {
  Vec3 p = carried_to();
  float row = 0;
  if (row_height(object().name(), row)) {
    // Only x follows the pointer: "Button3" carried to x = 4.0 lands at (2.92, 0.45), with its own
    // z kept.
    Vec3 at{std::clamp(p.x, kMinX, kMaxX), row, object().position().z};
    object().set_position(at);
  }
  ActionMoveEvent.fire();
}

void Drag4::on_release() {
  end_hold();
  // A strip that was slid is done; after the fourth, the way out.
  platform::hint::disarm(object());
  // Equality makes "Next1" appear once; a release with the count at 5 does not start the tween
  // again.
  if (GameManager::Instance().Stripss == kPressesForNext) {
    platform::GameObject& next = scene().find("Next1");
    tween::scale(next, {1, 1, 1}, 1.0f).ease(tween::Ease::InOutBack);
    platform::hint::disarm_all(next);
    platform::hint::arm_tap(next);
  }
  slide_sound(scene()).pause();
}

}  // namespace train
