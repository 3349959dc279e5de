#include "stations/train/Drag4.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"

using platform::Vec3;
namespace tween = platform::tween;

namespace {

constexpr int kPressesForNext = 4;
constexpr std::array<std::pair<std::string_view, float>, 5> kRows = {
    {{"Button1", 1.44f}, {"Button2", 0.64f}, {"Button3", -0.21f}, {"Button4", -1.0f}, {"Button5", -1.83f}}};

platform::Sound& slide_sound(platform::Scene& s) { return s.find("StampSound1").need<platform::Sound>(); }

}  // namespace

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
  GameManager::Instance().Stripss += 1;
  platform::Sound& sound = slide_sound(scene());
  if (!sound.is_playing()) sound.play();
}

void Drag4::on_drag() {
  Vec3 p = carried_to();
  float row = 0;
  if (row_height(object().name(), row)) {
    Vec3 at{std::clamp(p.x, kMinX, kMaxX), row, object().position().z};
    object().set_position(at);
  }
  ActionMoveEvent.fire();
}

void Drag4::on_release() {
  end_hold();
  if (GameManager::Instance().Stripss == kPressesForNext)
    tween::scale(scene().find("Next1"), {1, 1, 1}, 1.0f).ease(tween::Ease::InOutBack);
  slide_sound(scene()).pause();
}
