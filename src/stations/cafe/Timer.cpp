/*
 * Counts the play down in one routine and decides the outcome at zero. The game state's Stopped
 * flag is shared with DeductChrac: whoever sets it first owns the ending, and the other side then
 * stands back.
 */
#include "stations/cafe/Timer.hpp"

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafeWin.hpp"
#include "stations/cafe/Table.hpp"

namespace cafe {

namespace tween = platform::tween;

namespace {

// A score of 2 still loses; 3 wins.
constexpr int32_t kMostForALoss = 2;
constexpr platform::Vec3 kFailShown{2.0f, 2.0f, 1.0f};
constexpr int kCustomers = 4;

}  // namespace

void Timer::start() {
  GameManager& gm = GameManager::Instance();
  // Cleared before the routine starts, because LoseTime gives up at once when the flag is set.
  gm.Stopped = false;
  gm.Score = 0;
  start_routine(LoseTime());
  engine().clock().set_time_scale(1.0f);
}

// Leaves the text alone after the end, so lose and win write the final zero themselves.
void Timer::update() {
  if (!GameManager::Instance().Stopped) show(timeLeft);
}

void Timer::show(int32_t seconds) {
  // Gone with "Canvas" after a loss; play again clears the stop flag a frame before
  // the scene reloads.
  if (auto* text = countdown.try_get()) text->set_text("Time=" + std::to_string(seconds));
}

// Waits before each step, so 30 reaches zero 30 seconds after the start. timeLeft has to begin
// above zero, as only an exact 0 ends the loop.
platform::Routine Timer::LoseTime() {
  GameManager& gm = GameManager::Instance();
  if (gm.Stopped) co_return;
  for (;;) {
    co_await platform::wait(1.0);
    // A win before zero ends the countdown: nothing may run its outcome again.
    if (gm.Stopped) co_return;
    timeLeft -= 1;
    if (timeLeft != 0) continue;
    // Raised before the outcome runs, so a customer reaching the exit from now on no longer counts
    // as a win.
    gm.Stopped = true;
    if (gm.Score <= kMostForALoss) {
      lose();
    } else {
      win();
    }
    co_return;
  }
}

void Timer::lose() {
  platform::Scene& s = scene();
  engine().log().info("Loose");
  show(0);
  tween::scale(s.find("FailText"), kFailShown, 1.0f).ease(tween::Ease::InOutBack);
  cafe_table::clear(s);
  // The delay leaves the canvas up for the second in which the fail message grows.
  s.remove_after(s.find("Canvas"), 1.0);
  s.find("Faail").need<platform::Sound>().play();
}

void Timer::win() {
  platform::Scene& s = scene();
  engine().log().info("Youwwin");
  show(0);
  cafe_win::show(engine());
  // Clears away customers still waiting or walking.
  for (int i = 1; i <= kCustomers; ++i) s.remove(s.find("Chrac" + std::to_string(i)));
}

}  // namespace cafe
