// A hold that ends without a release (the back key mid-drag) still gives the cursor
// back, for every drag component that hides it, on the real scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/InputSystem.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/cafe/CafePlay.hpp"
#include "stations/ticket/TicketPlay.hpp"
#include "stations/train/TrainPlay.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"

namespace {

// One drag to interrupt: `reach` plays the scene until `object` can be dragged and returns false
// when a step fails, and `what` labels the failures.
struct HeldDrag {
  const char* what;
  int scene;
  std::function<bool(PlayContext&)> reach;
  const char* object;
};

}  // namespace

TEST(DragHolds, TheBackKeyMidDragGivesTheCursorBack) {
  const HeldDrag cases[] = {
      {"bank note", test_support::scene_index(station("Ticketoffice").scene),
       [](PlayContext& p) {
         using namespace ticket_play;
         if (!wait_for_passport(p) || !open_form(p)) return false;
         // Nothing is checked per field here, so only the wait for payment below can report that
         // the form was not filled.
         for (int field = 1; field <= 3; ++field) type_entry(p, field, card_line(p, field));
         return wait_for_payment(p);
       },
       "Money4"},
      {"switch strip", test_support::scene_index(station("SimulationTrain").scene),
       [](PlayContext& p) {
         using namespace train_play;
         // The order is the order of play; `&&` stops at the first step that fails.
         return open(p) && set_route(p) && work_lever(p) && close_lever(p) && open_strips(p);
       },
       "Button2"},
      {"cafe item", test_support::scene_index(station("cafe").scene), [](PlayContext& p) { return cafe_play::open(p); },
       "Item1"},
  };
  for (const HeldDrag& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case, so no held press or hidden cursor carries over from the one before.
    test_support::GameApp g(c.scene);
    PlayContext play{g.d()};
    ASSERT_TRUE(c.reach(play)) << g.log_tail();
    g.d().seconds(0.5);
    auto& input = g.engine().system<platform::InputSystem>();
    g.d().press(g.d().point_of(c.object));
    g.d().move(g.d().point_of(c.object) + platform::Vec2{0.3f, 0});
    // Without this check, a drag that never began would pass the last one, its cursor never having
    // been hidden.
    ASSERT_FALSE(input.cursor_visible());
    // The press is never released, so the cursor's return cannot come from a release.
    g.d().hold_back(true);
    ASSERT_TRUE(g.d().run_until([&] { return g.scene() != c.scene; }, 3));
    g.d().frames(2);
    EXPECT_TRUE(input.cursor_visible());
    g.d().hold_back(false);
  }
}
