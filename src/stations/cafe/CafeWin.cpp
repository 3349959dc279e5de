/*
 * Stages the win for both ways of reaching it: DeductChrac after the fourth exit and Timer::win at
 * zero. Both set Stopped before calling, which keeps the other from staging it again.
 */
#include "stations/cafe/CafeWin.hpp"

#include "helpers/morvek.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"
#include "promo/EndCard.hpp"
#include "stations/cafe/Table.hpp"

using morvek_namespace::morvek;
namespace tween = platform::tween;

namespace {

constexpr float kNextShownX = 4.3f;

}  // namespace

namespace cafe_win {

void show(platform::Engine& engine) {
  platform::Scene& s = engine.scene();
  // Removing the items also ends hand-overs still waiting in collisionCafe, which check for their
  // item afterwards.
  cafe_table::clear(s);
  tween::move_x(s.find("next"), kNextShownX, 1.0f).ease(tween::Ease::InOutBack);
  EndCard::make(engine);
  morvek::particles_1(engine);
  morvek::fantastic(engine);
}

}  // namespace cafe_win
