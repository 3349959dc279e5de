/*
 * Counts customers walking into the exit zone and moves the play on from that count. A belongs to
 * this scene's component, while Score lives in the game state, where Timer reads it at zero to
 * choose between win and loss.
 */
#include "stations/cafe/DeductChrac.hpp"

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafeWin.hpp"

namespace cafe {

namespace tween = platform::tween;

namespace {

constexpr float kChrac4CounterX = -1.85f;
constexpr float kChrac3CounterX = 2.0f;

}  // namespace

void DeductChrac::on_trigger_enter(platform::GameObject& /*other*/) {
  GameManager& gm = GameManager::Instance();
  // The countdown may have ended the play already; a customer still walking out then
  // changes nothing.
  bool decided = gm.Stopped;
  A += 1;
  gm.Score += 1;
  engine().log().info("CollisioonDOnneee" + std::to_string(A));
  if (decided) return;
  platform::Scene& s = scene();
  if (A == 2) {
    tween::move_x(s.find("Chrac4"), kChrac4CounterX, 1.0f);
    tween::move_x(s.find("Chrac3"), kChrac3CounterX, 1.0f).delay(1.0f);
  }
  if (A == 4) {
    engine().log().info("you Win");
    // Set before the win is shown, so the countdown stops at its next tick.
    gm.Stopped = true;
    cafe_win::show(engine());
  }
  if (A == 3) engine().log().info("you Win");
}

}  // namespace cafe
