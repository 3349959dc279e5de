// Every wrong move gets the same gentle answer: the thing wobbles and comes back to
// rest, a soft sound plays and the hand shows the right move at once. A move that is
// right, or lands nowhere in particular, gets none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/hint/HintSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/autoplay/PlayContext.hpp"
#include "shell/flow/SelectionScript.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafePlay.hpp"
#include "stations/cafe/CafeTags.hpp"
#include "stations/ticket/Set_Ticket_Info.hpp"
#include "stations/ticket/TicketPlay.hpp"
#include "stations/ticket/TicketScript.hpp"
#include "support/GameApp.hpp"

using namespace ticket;

using platform::GameObject;
using platform::Vec2;
namespace tp = ticket_play;

namespace {

// Runs a table of single moves, right and wrong, on the map, the ticket office and the cafe. For
// each case a Game starts on the scene with fresh shared state, reach plays up to the step, thing
// names the object and move drags or taps. One parameterised test then compares the signs of the
// cue (sound, hand and swing) with the case's cue flag. These constants are the scene indices that
// GameApp starts on.
constexpr int kMap = 2, kTicket = 5, kCafe = 6;

// A new run that has been through the token counter, so no pop-up stands in the way.
bool new_run_past_the_token_counter() {
  // This state is static and outlives a Game, so without the resets a case would inherit the
  // progress of the one before it in the same process.
  GameManager::reset_for_tests();
  SelectionScript::reset_for_tests();
  Set_Ticket_Info::reset_for_tests();
  GameManager::Instance().IsToken = true;
  GameManager::Instance().IsTicker = true;
  // The value is just handed on as GameApp's third argument. Being evaluated there makes the
  // resets run before the base class is constructed. Its order against fresh_prefs_dir() is
  // unspecified, so neither may rely on the other.
  return false;
}

// play is built from d(), which works because the GameApp base is complete before the members are
// initialised.
struct Game : test_support::GameApp {
  PlayContext play{d()};
  explicit Game(int scene) : GameApp(scene, test_support::fresh_prefs_dir(), new_run_past_the_token_counter()) {}
  GameObject& obj(const std::string& name) { return engine().scene().find(name); }
  Vec2 at(const std::string& name) { return d().point_of(name); }
  Vec2 sprite_centre(const std::string& name) { return obj(name).need<platform::Sprite>().world_bounds().center(); }
};

// Plays the ticket office up to the payment step, typing the card's own line into each of form
// fields 1 to 3. A wait that fails returns false, which the test reports together with the log.
bool to_payment(Game& g) {
  if (!tp::wait_for_passport(g.play) || !tp::open_form(g.play)) return false;
  for (int field = 1; field <= 3; ++field) tp::type_entry(g.play, field, tp::card_line(g.play, field));
  if (!tp::wait_for_payment(g.play)) return false;
  g.d().seconds(0.3);
  return true;
}

// Goes on from to_payment by giving the notes that notes_for works out for the current price, one
// at a time.
bool to_stamping(Game& g) {
  if (!to_payment(g)) return false;
  TicketScript& t = TicketScript::in(g.engine());
  for (int kind : tp::notes_for(t.price(t.price_index()))) tp::give_note(g.play, kind);
  if (!tp::wait_for_stamping(g.play)) return false;
  g.d().seconds(0.6);
  return true;
}

// A counter item the first customer did not order (the coffee is never one).
std::string unwanted_item(Game& g) {
  std::vector<int> wanted = cafe_play::wanted(g.play, "Chrac1");
  GameObject& table = g.obj("table");
  for (GameObject* o : table.children()) {
    int item = cafe_tags::item_of(o->tag());
    // Table children whose tag gives a negative item are passed over, as are the coffee and
    // whatever the customer wants.
    if (item >= 0 && item != cafe_tags::kCoffee && std::find(wanted.begin(), wanted.end(), item) == wanted.end())
      return o->name();
  }
  // An empty name stops the test at its ASSERT, before a move is made with nothing.
  return "";
}

// Goes through the order first and the table second, so the result is the first wanted item,
// coffee aside, that has a matching object on the table.
std::string wanted_item(Game& g) {
  for (int item : cafe_play::wanted(g.play, "Chrac1")) {
    if (item == cafe_tags::kCoffee) continue;
    for (GameObject* o : g.obj("table").children())
      if (o->tag() == cafe_tags::tag(item)) return o->name();
  }
  return "";
}

// The test calls reach, thing and move in that order; thing runs on the reached scene because the
// right object can depend on it, as with the customer's order.
struct Case {
  const char* name;
  int scene;
  std::function<bool(Game&)> reach;         // to the step
  std::function<std::string(Game&)> thing;  // what the move is made with
  std::function<void(Game&, const std::string&)> move;
  bool cue;
};

// Wrong moves are paired with near twins that must stay quiet: Money4 on Shadow1 expects the cue,
// while Money1 on the same outline, or Money4 dropped elsewhere, does not.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"NoteOnTheOutlineOfAnotherKind", kTicket, to_payment, [](Game&) { return std::string("Money4"); },
       [](Game& g, const std::string& n) { g.d().drag(g.at(n), g.sprite_centre("Shadow1"), 12); }, true},
      {"NoteLetGoOffEveryOutline", kTicket, to_payment, [](Game&) { return std::string("Money4"); },
       [](Game& g, const std::string& n) {
         g.d().drag(g.at(n), {0, 2.5f}, 12);
       },
       false},
      {"NoteOnItsOwnOutline", kTicket, to_payment, [](Game&) { return std::string("Money1"); },
       [](Game& g, const std::string& n) { g.d().drag(g.at(n), g.sprite_centre("Shadow1"), 12); }, false},
      {"StampOfAnotherDestinationOnThePassport", kTicket, to_stamping, [](Game&) { return std::string("Stamp2"); },
       [](Game& g, const std::string& n) { g.d().drag(g.at(n), g.sprite_centre("Stamp"), 15); }, true},
      {"StampOfAnotherDestinationLetGoBesideIt", kTicket, to_stamping, [](Game&) { return std::string("Stamp2"); },
       [](Game& g, const std::string& n) {
         g.d().drag(g.at(n), {0, 2.5f}, 15);
       },
       false},
      {"RightStampLands", kTicket, to_stamping, [](Game&) { return std::string("Stamp1"); },
       [](Game& g, const std::string& n) { g.d().drag(g.at(n), g.sprite_centre("Stamp"), 15); }, false},
      {"ItemTheCustomerDidNotOrder", kCafe, [](Game& g) { return cafe_play::open(g.play); }, unwanted_item,
       [](Game& g, const std::string& n) { g.d().drag(g.at(n), g.at("Chrac1"), 16); }, true},
      {"ItemTheCustomerOrdered", kCafe, [](Game& g) { return cafe_play::open(g.play); }, wanted_item,
       [](Game& g, const std::string& n) { g.d().drag(g.at(n), g.at("Chrac1"), 16); }, false},
      {"TapOnADimmedStation", kMap, [](Game& g) { return wait_for_map(g.play); },
       [](Game&) { return std::string("Token"); }, [](Game& g, const std::string& n) { g.d().tap(g.sprite_centre(n)); },
       true},
      {"TapOnTheStripBetweenStations", kMap, [](Game& g) { return wait_for_map(g.play); },
       [](Game&) { return std::string("Token"); },
       [](Game& g, const std::string& n) {
         // Two units to the right of the Token sprite's centre, so the tap misses the station
         // itself.
         g.d().tap(g.sprite_centre(n) + Vec2{2.0f, 0});
       },
       false},
  };
  return table;
}

class WrongMoves : public ::testing::TestWithParam<Case> {};

// try_find allows for a scene without the nudge object, which counts as not playing.
bool nudge_playing(Game& g) {
  GameObject* n = g.engine().scene().try_find("hint nudge");
  return n && n->need<platform::Sound>().is_playing();
}

}  // namespace

TEST_P(WrongMoves, GetTheGentleCueExactlyWhenWrong) {
  const Case& c = GetParam();
  Game g(c.scene);
  ASSERT_TRUE(c.reach(g)) << g.log_tail();
  const std::string name = c.thing(g);
  ASSERT_FALSE(name.empty());
  GameObject& thing = g.obj(name);
  // Copied before the move, because a right move may take the object out of the scene; from here
  // on it is looked up by name again.
  const float rest = thing.local_rotation();
  c.move(g, name);
  auto& hints = g.engine().system<platform::HintSystem>();
  EXPECT_EQ(nudge_playing(g), c.cue);
  if (c.cue) {
    EXPECT_TRUE(hints.shown().has_value()) << "the hand shows the right move at once";
  }
  float swing = 0;
  // The peak over 20 frames is kept, since a wobble passes through rest and a single sample could
  // miss it: offsets of 0, 5 and -6 give a swing of 6.
  for (int i = 0; i < 20; ++i) {
    g.d().frame();
    if (GameObject* o = g.engine().scene().try_find(name))
      swing = std::max(swing, std::fabs(o->local_rotation() - rest));
  }
  // Checks both ways: a wrong move must swing past 3, a right or neutral one must not.
  EXPECT_EQ(swing > 3.0f, c.cue) << "swing " << swing;
  g.d().seconds(0.5);
  if (GameObject* o = g.engine().scene().try_find(name)) {
    EXPECT_FLOAT_EQ(o->local_rotation(), rest) << "back at rest";
  }
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, WrongMoves, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });
