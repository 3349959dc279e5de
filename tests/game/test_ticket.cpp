// The ticket office on its real scene file, played with taps on the in-game keyboard,
// drags of the notes and stamps, the back key, and "next1".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <array>
#include <string>
#include <vector>

#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiKeyboard.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "shell/autoplay/PlayContext.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"
#include "helpers/Drag.hpp"
#include "helpers/morvek.hpp"
#include "platform/input/InputSystem.hpp"
#include "stations/ticket/Drag2.hpp"
#include "stations/ticket/Set_Ticket_Info.hpp"
#include "stations/ticket/TicketPlay.hpp"
#include "stations/ticket/TicketScript.hpp"
#include "game/RunState.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"

using namespace ticket;

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using test_support::GameApp;
namespace tp = ticket_play;

namespace {

const int kMenuScene = test_support::scene_index(scenes::kMenu);
const int kMapScene = test_support::scene_index(scenes::kMap);
const int kTokenScene = test_support::scene_index(station("Token").scene);
const int kTicketScene = test_support::scene_index(station("Ticketoffice").scene);
// The total's colours: can still come right, past the price.
constexpr platform::Color kTotalOk{0.48f, 0.8f, 0.35f, 1};
constexpr platform::Color kTotalOver{0.95f, 0.33f, 0.3f, 1};
constexpr const char* kNames[] = {"Tom", "Mia", "Ben"};

// The run state a test starts from. passenger is the index into destinations, and a destination is
// zero-based, so destination 2 calls for Stamp3. The defaults leave both flags set, the one
// combination in which neither pop-up shows.
struct Visit {
  std::array<int32_t, 3> destinations{0, 0, 0};
  bool is_token = true;
  bool is_ticker = true;
  int passenger = 0;
};

struct Ticket : GameApp {
  PlayContext play{d()};

  // new_run_with runs while the base constructor's arguments are evaluated, so the run state is in
  // place before GameApp is built on the ticket scene. Setting it in the constructor body would
  // come after that.
  explicit Ticket(Visit run = {}) : GameApp(kTicketScene, test_support::fresh_prefs_dir(), new_run_with(run)) {}

  // Static because no Ticket exists yet when it is called. It writes to the GameManager singleton
  // and a static counter, so building a second Ticket also replaces the state that an earlier one
  // was using. The reset comes first, since it would otherwise wipe the values set below it.
  static bool new_run_with(Visit run) {
    reset_run_state();
    GameManager& gm = GameManager::Instance();
    gm.chSelectedCountries = run.destinations;
    gm.IsToken = run.is_token;
    gm.IsTicker = run.is_ticker;
    Set_Ticket_Info::countCHa = run.passenger;
    return false;  // already a new run
  }

  // Gives null when the object is not shown, so tests use it to ask about visibility; obj() is for
  // objects that the test expects to be there.
  GameObject* shown(const std::string& name) { return engine().scene().try_find(name); }
  GameObject& obj(const std::string& name) { return engine().scene().find(name); }
  platform::Sprite& sprite(const std::string& name) { return obj(name).need<platform::Sprite>(); }
  platform::UiInputField& field(int n) { return obj("InputField" + std::to_string(n)).need<platform::UiInputField>(); }
  TicketScript& ticket() { return TicketScript::in(engine()); }
  // Counts whole lines that equal the text, so "1" does not match "AA1". The log keeps growing
  // across passengers, so callers compare against a running total or a count taken earlier.
  int infos(const std::string& text) {
    auto lines = engine().log().infos();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  bool oh_playing() { return obj("Oh").need<platform::Sound>().is_playing(); }
  bool mark(int entry, bool right) { return shown((right ? "Right" : "Wrong") + std::to_string(entry)) != nullptr; }

  // These helpers return void because the ASSERT macros can only be used in void functions; a
  // failure ends the helper, with the log tail attached.
  void to_form() {
    ASSERT_TRUE(tp::wait_for_passport(play)) << log_tail();
    ASSERT_TRUE(tp::open_form(play)) << log_tail();
  }
  // Types whatever the card shows, so it fits any passenger and destination.
  void fill_form() {
    for (int f = 1; f <= 3; ++f) tp::type_entry(play, f, tp::card_line(play, f));
  }
  void to_payment() {
    to_form();
    fill_form();
    ASSERT_TRUE(tp::wait_for_payment(play)) << log_tail();
    d().seconds(0.2);
  }
  // The price differs between runs, so the notes are worked out from the price in force and handed
  // over one at a time.
  void pay_exactly() {
    for (int kind : tp::notes_for(ticket().price(ticket().price_index()))) tp::give_note(play, kind);
  }
  void to_stamping() {
    to_payment();
    pay_exactly();
    ASSERT_TRUE(tp::wait_for_stamping(play)) << log_tail();
    d().seconds(0.2);
  }
  // Turns the current passenger's destination into a stamp number: with destinations {1, 3, 1},
  // passenger 1 has destination 3 and needs Stamp4. It has to be read before "next1" is tapped,
  // since that moves countCHa on.
  int right_stamp() {
    return GameManager::Instance().chSelectedCountries.at(static_cast<size_t>(Set_Ticket_Info::countCHa)) + 1;
  }
  // A drag of the note pressed at its centre (no offset), let go at a world point.
  void drop_note(int kind, Vec2 at) {
    std::string k = std::to_string(kind);
    d().drag(obj("Money" + k).position().xy(), at, 10);
  }
  // A note can be taken again only when it has its Drag2 component and its sprite is visible; both
  // are gone for a while after it has been given.
  bool armed(int kind) {
    GameObject& note = obj("Money" + std::to_string(kind));
    return note.get<Drag2>() && note.need<platform::Sprite>().enabled();
  }
  // Whether one of the feedback clicks sounds; silences them all for the next press.
  bool clicked() {
    bool any = false;
    // Runs through all the clicks even after one was found sounding, because every sound has to be
    // stopped. Otherwise a leftover click would be credited to the next press.
    for (int n = 1; n <= 18; ++n) {
      auto& sound = obj(morvek_namespace::morvek::click_name(n)).need<platform::Sound>();
      any = any || sound.is_playing();
      sound.stop();
    }
    return any;
  }
};

}  // namespace

TEST(TicketOffice, ThreePassengersTypedPaidAndStampedUnlockTheCafe) {
  // Passengers 0 and 2 share destination 1 and passenger 1 has destination 3, so the stamps needed
  // are 2, 4 and 2.
  Ticket t(Visit{{1, 3, 1}});
  GameManager& gm = GameManager::Instance();
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(t.run_until_scene(kTicketScene)) << t.log_tail();
    ASSERT_TRUE(tp::wait_for_passport(t.play));
    // Notes and stamps wait for their stage.
    EXPECT_FALSE(t.shown("Money1"));
    EXPECT_FALSE(t.shown("Stamp1"));
    ASSERT_TRUE(tp::open_form(t.play));
    EXPECT_EQ(tp::card_line(t.play, 1), kNames[k]);
    EXPECT_EQ(tp::card_line(t.play, 3), k == 1 ? "USA" : "china");

    // A wrong entry first (a letter too many), then the right one.
    std::string name = tp::card_line(t.play, 1);
    tp::type_entry(t.play, 1, name + "o");
    EXPECT_TRUE(t.mark(1, false));
    EXPECT_TRUE(t.oh_playing());
    tp::clear_entry(t.play, 1);
    tp::type_entry(t.play, 1, name);
    EXPECT_TRUE(t.mark(1, true));
    EXPECT_FALSE(t.mark(1, false));
    tp::type_entry(t.play, 2, tp::card_line(t.play, 2));
    tp::type_entry(t.play, 3, tp::card_line(t.play, 3));
    // The log is not cleared between passengers, so the count rises by one per round; the wrong
    // attempt just before adds no line.
    EXPECT_EQ(t.infos("Text1"), k + 1);
    ASSERT_TRUE(tp::wait_for_payment(t.play)) << t.log_tail();
    EXPECT_FALSE(t.shown("InputField1"));
    EXPECT_FALSE(t.shown("Name"));  // the card gives way to the payment
    t.d().seconds(0.2);
    EXPECT_EQ(gm.Money, 0);

    int price = t.ticket().price(t.ticket().price_index());
    EXPECT_TRUE(price == 200 || price == 150 || price == 160) << price;
    // Only the middle passenger overpays, so the plain route and the route through retry are both
    // covered in one run.
    if (k == 1) {
      // Ten first, then the exact notes: the sum jumps past the price without meeting it.
      tp::give_note(t.play, 1);
      for (int kind : tp::notes_for(price)) tp::give_note(t.play, kind);
      EXPECT_EQ(gm.Money, price + 10);
      EXPECT_GE(t.infos("Limit Exceed"), 1);
      EXPECT_TRUE(t.obj("Fail").need<platform::Sound>().is_playing());
      // Gives the retry button time to grow to full scale before it is checked and tapped.
      t.d().seconds(1.0);
      EXPECT_NEAR(t.obj("retry").local_scale().x, 1.0f, 1e-3);
      EXPECT_EQ(t.obj("Total").need<platform::UiText>().color, kTotalOver);
      t.d().tap_object("retry");
      EXPECT_EQ(gm.Money, 0);
      EXPECT_EQ(t.obj("Total").need<platform::UiText>().color, kTotalOk);
      EXPECT_EQ(t.obj("Total").need<platform::UiText>().text, "0");
      EXPECT_TRUE(t.shown("PayDesk"));
    }
    // After retry the sum is 0 again, so the same exact payment works for all three passengers.
    t.pay_exactly();
    EXPECT_EQ(gm.Money, price);
    ASSERT_TRUE(tp::wait_for_stamping(t.play)) << t.log_tail();
    EXPECT_FALSE(t.shown("Money1"));
    EXPECT_TRUE(t.shown("Name"));
    t.d().seconds(0.2);

    int right = t.right_stamp();
    // Picks a different stamp that stays within 1 to 4: right 2 gives 3, and right 4 wraps round
    // to 1.
    int wrong = right % 4 + 1;
    tp::stamp_with(t.play, wrong);
    // A wrong stamp leaves no print and shrinks back to half size, yet Mohar still records which
    // one was last taken.
    EXPECT_FALSE(t.sprite("Stamp").enabled());
    EXPECT_EQ(gm.Mohar, wrong);
    EXPECT_NEAR(t.obj("Stamp" + std::to_string(wrong)).local_scale().x, 0.5f, 1e-3);
    // Counted beforehand because the third passenger needs the same stamp as the first, so the log
    // already holds one such line by then.
    const int landings = t.infos("AA" + std::to_string(right));
    t.d().drag(t.d().point_of("Stamp" + std::to_string(right)), t.sprite("Stamp").world_bounds().center(), 15);
    t.d().frames(1);
    EXPECT_TRUE(t.sprite("Stamp").enabled());
    // Stampss is zero-based while the stamps are numbered from 1, hence the minus one.
    EXPECT_EQ(t.sprite("Stamp").image, t.ticket().Stampss.at(static_cast<size_t>(right - 1)));
    EXPECT_TRUE(t.obj("RubberStamp").need<platform::Sound>().is_playing());
    ASSERT_TRUE(tp::wait_for_next(t.play)) << t.log_tail();
    EXPECT_FALSE(t.shown("TvScreen"));
    EXPECT_FALSE(t.shown("Mohrain"));
    EXPECT_EQ(t.infos("AA" + std::to_string(right)), landings + 1);
    t.d().tap_object("next1");
    t.d().frames(3);
  }
  // The third "next1" leads to the map instead of a fourth passenger, sets Sel3 and puts the
  // passenger counter back to 0.
  ASSERT_TRUE(t.run_until_scene(kMapScene)) << t.log_tail();
  EXPECT_EQ(t.store().get_int("Sel3"), 1);
  EXPECT_EQ(Set_Ticket_Info::countCHa, 0);
  EXPECT_EQ(t.infos("scene completed..."), 1);
}

TEST(TicketOffice, EntriesMustMatchExactlyInAnyOrderAndStayRightOnceRight) {
  Ticket t;
  t.to_form();
  // The card reads "Tom", "Peru", "canada" for passenger 0 going to destination 0.
  // Letter case is not asked of a child; anything else must match.
  struct Case {
    int field;
    const char* typed;
    bool right;
  };
  // The first three differ by a missing letter, a trailing space and an inner space, so nothing is
  // trimmed before the comparison. Field 3 comes right before field 2, and field 1 is still empty,
  // which shows that the order is free.
  for (const Case& c : {Case{3, "canad", false}, Case{3, "canada ", false}, Case{2, "Pe ru", false},
                        Case{3, "CANADA", true}, Case{2, "peru", true}}) {
    SCOPED_TRACE(c.typed);
    // A wrong entry stays in its field, so it must be cleared or the next word would be added to
    // it.
    tp::clear_entry(t.play, c.field);
    tp::type_entry(t.play, c.field, c.typed);
    EXPECT_EQ(t.mark(c.field, true), c.right);
    EXPECT_EQ(t.mark(c.field, false), !c.right);
    EXPECT_EQ(t.field(c.field).interactable, !c.right);
  }
  // A right field takes no more typing: a tap on it focuses nothing.
  t.d().tap_object("InputField3");
  t.d().frames(1);
  EXPECT_NE(t.engine().system<platform::UiSystem>().focused_field(), &t.field(3));
  // Two of the three entries are right at this point. Circle1 appears and CheckDel goes away only
  // with the last one.
  EXPECT_FALSE(t.sprite("Circle1").enabled());
  EXPECT_TRUE(t.shown("CheckDel"));
  tp::type_entry(t.play, 1, "Tom");
  EXPECT_TRUE(t.sprite("Circle1").enabled());
  EXPECT_FALSE(t.shown("CheckDel"));
  // Six entries were judged, three wrong and three right. The total of 3 shows that only right
  // ones write a line.
  EXPECT_EQ(t.infos("Text1") + t.infos("Text2") + t.infos("Text3"), 3);
  ASSERT_TRUE(tp::wait_for_payment(t.play)) << t.log_tail();
}

TEST(TicketOffice, KeysTypeIntoTheEditedFieldAndOnlyDoneJudgesIt) {
  Ticket t;
  t.to_form();
  auto& ui = t.engine().system<platform::UiSystem>();
  auto& keyboard = t.obj("Keyboard").need<platform::UiKeyboard>();
  // The form opens on the first field, its card line lit and "T" hinted through shift.
  EXPECT_EQ(ui.focused_field(), &t.field(1));
  EXPECT_TRUE(t.shown("Light1"));
  EXPECT_FALSE(t.shown("Light2"));
  // The hint follows what is still needed for "Tom": shift for the capital, then t, then delete
  // once a letter is wrong, and done when the word is complete.
  EXPECT_EQ(keyboard.hinted_key(), keyboard.key_object("shift"));
  t.d().tap_object("Key shift");
  t.d().frames(1);
  EXPECT_EQ(keyboard.hinted_key(), keyboard.key_object("t"));
  t.d().tap_object("Key t");
  // Shift was tapped once, before the t, and the x comes out small, so it holds for one letter
  // only.
  t.d().tap_object("Key x");
  t.d().frames(1);
  // Unfinished words are not judged: no mark, no "Oh", still editing.
  EXPECT_EQ(t.field(1).text, "Tx");
  EXPECT_FALSE(t.mark(1, false));
  EXPECT_FALSE(t.oh_playing());
  EXPECT_EQ(ui.focused_field(), &t.field(1));
  EXPECT_EQ(keyboard.hinted_key(), keyboard.key_object("delete"));
  // Delete removes only the x; the T stays, so o and m are enough to finish the word.
  t.d().tap_object("Key delete");
  for (const char* k : {"o", "m"}) t.d().tap_object(std::string("Key ") + k);
  t.d().frames(1);
  EXPECT_EQ(keyboard.hinted_key(), keyboard.key_object("done"));
  t.d().tap_object("Key done");
  t.d().frames(2);
  EXPECT_TRUE(t.mark(1, true));
  // Done moves on to the next open field.
  EXPECT_EQ(ui.focused_field(), &t.field(2));
  EXPECT_TRUE(t.shown("Light2"));
  // Moving to another field ends the edit too: judged with what it holds.
  t.d().tap_object("Key p");
  t.d().tap_object("InputField3");
  t.d().frames(1);
  EXPECT_TRUE(t.mark(2, false));
  EXPECT_TRUE(t.oh_playing());
  EXPECT_EQ(ui.focused_field(), &t.field(3));
  // The system keyboard stays closed while this one is on screen.
  EXPECT_TRUE(ui.keyboard_shown());
}

TEST(TicketOffice, AnEmptyEndOfEditJudgesNothing) {
  // Pairs a label for the failure trace with one way of ending the edit, so every way is checked
  // against the same expectations on a form of its own.
  struct Case {
    const char* how;
    std::function<void(Ticket&)> end;
  };
  const Case cases[] = {
      {"a tap beside the keys", [](Ticket& t) { t.d().tap(t.d().point_of("Name")); }},
      {"done", [](Ticket& t) { t.d().tap_object("Key done"); }},
      {"done twice",
       [](Ticket& t) {
         t.d().tap_object("Key done");
         t.d().tap_object("Key done");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Ticket t;
    t.to_form();
    c.end(t);
    t.d().frames(2);
    // An empty field must get neither mark: wrong would scold a child who typed nothing, and right
    // would lock the field.
    for (int entry = 1; entry <= 3; ++entry) {
      EXPECT_FALSE(t.mark(entry, false)) << entry;
      EXPECT_FALSE(t.mark(entry, true)) << entry;
    }
    EXPECT_FALSE(t.oh_playing());
  }
  // Done on a right entry moves on; done again on the empty next field judges nothing.
  Ticket t;
  t.to_form();
  tp::type_entry(t.play, 1, tp::card_line(t.play, 1));
  t.d().tap_object("Key done");
  t.d().frames(2);
  EXPECT_TRUE(t.mark(1, true));
  EXPECT_FALSE(t.mark(2, false));
  EXPECT_FALSE(t.oh_playing());
}

TEST(TicketOffice, TheTokenPopUpKeepsClearOfTheForm) {
  // With both flags false the token pop-up is shown as the scene starts, and it stays up while the
  // form is used.
  Ticket t(Visit{{0, 0, 0}, false, false});
  ASSERT_TRUE(tp::wait_for_passport(t.play));
  ASSERT_TRUE(tp::open_form(t.play));
  ASSERT_TRUE(t.shown("pop2"));
  // While it is still up, the fields and the keys are the form's.
  t.d().tap_object("InputField2");
  t.d().tap_object("Key p");
  t.d().frames(2);
  // Checks both the scene and a pending load, because a tap that reached the pop-up's OK button
  // would start a change to the token counter that might not have finished yet.
  EXPECT_EQ(t.scene(), kTicketScene);
  EXPECT_FALSE(t.engine().load_pending());
  EXPECT_EQ(t.field(2).text, "p");
  // Checked again at the end, so the taps above are known to have happened while the pop-up was
  // still showing.
  ASSERT_TRUE(t.shown("pop2"));
}

TEST(TicketOffice, TheCompletedFormKeepsWhatWasTypedWithThePriceInView) {
  Ticket t;
  t.to_form();
  t.fill_form();
  ASSERT_TRUE(t.d().run_until([&] { return t.shown("PriceTag") != nullptr; }, 5));
  for (int entry = 1; entry <= 3; ++entry) {
    SCOPED_TRACE(entry);
    // Each frame until the payment panel: the text stays, the price is not covered.
    EXPECT_EQ(t.obj("Typed" + std::to_string(entry)).need<platform::UiText>().text, tp::card_line(t.play, entry));
  }
  // Builds the rectangle of the first box from its centre and half its size. It is measured once,
  // whereas the price is measured anew on each frame of the loop.
  Vec2 at = t.obj("Box1").position().xy(), half = t.obj("Box1").need<platform::UiImage>().size * 0.5f;
  platform::Rect box{at - half, at + half};
  while (!t.shown("PayDesk")) {
    platform::Rect price = t.sprite("Data1").world_bounds();
    // The top of the box may touch the bottom edge of the price but not pass it; 1e-4 allows for
    // rounding.
    ASSERT_LE(box.max.y, price.min.y + 1e-4f);
    ASSERT_LE(price.max.y, 4.0f + 1e-4f);  // inside the frame
    t.d().frames(1);
  }
}

TEST(TicketOffice, TwoTapsOnNextInOneFrameServeOnePassenger) {
  Ticket t;
  t.to_stamping();
  tp::stamp_with(t.play, t.right_stamp());
  ASSERT_TRUE(tp::wait_for_next(t.play));
  auto& input = t.engine().system<platform::InputSystem>();
  Vec2 at = t.d().point_of("next1");
  // Both taps are queued before any frame runs, so the button gets the second one before the scene
  // could react to the first. Counting both would skip a passenger, leaving countCHa at 2.
  for (int tap = 0; tap < 2; ++tap) {
    input.pointer_down(0, at);
    input.pointer_up(0, at);
  }
  t.d().frames(1);
  EXPECT_EQ(Set_Ticket_Info::countCHa, 1);
  // A late tap on the same spot, after the frame that served the passenger, must not count either.
  t.d().tap(at);
  EXPECT_EQ(Set_Ticket_Info::countCHa, 1);
  ASSERT_TRUE(t.d().run_until([&] { return t.shown("Passenger 1") != nullptr; }, 3));
}

TEST(TicketOffice, EveryPressClicks) {
  Ticket t;
  ASSERT_TRUE(tp::wait_for_passport(t.play));
  // Called for its side effect: it silences whatever already sounds, so the next check hears only
  // the passport. The same is done before retry, next1 and OK.
  t.clicked();
  t.d().tap_object("Pasport");
  EXPECT_TRUE(t.clicked()) << "passport";
  ASSERT_TRUE(t.d().run_until([&] { return t.obj("Keyboard").need<platform::UiKeyboard>().shown(); }, 2));
  for (const char* key : {"Key shift", "Key t", "Key delete", "Key space", "Key done"}) {
    t.d().tap_object(key);
    EXPECT_TRUE(t.clicked()) << key;
  }
  for (int f = 1; f <= 3; ++f) {
    // The key presses above were sent to the first field and may have left something in it, so the
    // fields are emptied before the right words are typed.
    tp::clear_entry(t.play, f);
    tp::type_entry(t.play, f, tp::card_line(t.play, f));
  }
  ASSERT_TRUE(tp::wait_for_payment(t.play));
  GameManager& gm = GameManager::Instance();
  while (gm.Money <= t.ticket().price(t.ticket().price_index())) tp::give_note(t.play, 4);
  t.d().seconds(1.0);
  t.clicked();
  t.d().tap_object("retry");
  EXPECT_TRUE(t.clicked()) << "retry";
  t.pay_exactly();
  ASSERT_TRUE(tp::wait_for_stamping(t.play));
  t.d().seconds(0.2);
  tp::stamp_with(t.play, t.right_stamp());
  ASSERT_TRUE(tp::wait_for_next(t.play));
  t.clicked();
  t.d().tap_object("next1");
  EXPECT_TRUE(t.clicked()) << "next1";
  // The token pop-up's arrow too.
  Ticket token_first(Visit{{0, 0, 0}, false, false});
  token_first.d().seconds(0.5);
  token_first.clicked();
  token_first.d().tap_object("OK");
  EXPECT_TRUE(token_first.clicked()) << "OK";
  EXPECT_TRUE(token_first.run_until_scene(kTokenScene));
}

TEST(TicketOffice, EachOutlineShowsTheNoteItTakes) {
  Ticket t;
  t.to_payment();
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    std::string k = std::to_string(kind);
    EXPECT_EQ(t.sprite("Shadow" + k + " note").image, t.sprite("Money" + k).image);
    // The picture's centre has to lie within the outline, so the child sees which note belongs
    // there.
    EXPECT_TRUE(
        t.sprite("Shadow" + k).world_bounds().contains(t.sprite("Shadow" + k + " note").world_bounds().center()));
  }
}

TEST(TicketOffice, NotesCountOnlyStrictlyInsideTheirOwnOutline) {
  Ticket t;
  t.to_payment();
  GameManager& gm = GameManager::Instance();
  // The outline's own bounds supply the test points, so the edge cases stay exact if the scene's
  // layout changes.
  platform::Rect r1 = t.sprite("Shadow1").world_bounds();
  Vec2 c1 = r1.center();
  // On the edge, on another kind's outline, outside: back to the hand, nothing given.
  for (Vec2 at :
       {Vec2{r1.max.x, c1.y}, Vec2{c1.x, r1.min.y}, t.sprite("Shadow2").world_bounds().center(), Vec2{0, -1}}) {
    t.drop_note(1, at);
    EXPECT_EQ(gm.Money, 0);
    EXPECT_TRUE(t.armed(1));
    // Each refused note has to return to its place in the hand, ready to be dragged again by the
    // next round of the loop.
    EXPECT_LT(platform::distance(t.obj("Money1").position(), Vec3{-4.35f, -2.6f, 0}), 1e-4f);
  }
  // The hand hint outlasts the refused drops and goes away with the first note that counts.
  EXPECT_TRUE(t.sprite("Hand").enabled());
  // One hundredth inside the edge is enough, where the edge itself was refused; a note of kind 1
  // adds 10.
  t.drop_note(1, {r1.max.x - 0.01f, c1.y});
  EXPECT_EQ(gm.Money, 10);
  EXPECT_FALSE(t.sprite("Hand").enabled());
  EXPECT_TRUE(t.sprite("Pay1").enabled());
  EXPECT_EQ(t.obj("Total").need<platform::UiText>().text, "10");
  // Back in the hand 0.4 s later, not earlier.
  EXPECT_FALSE(t.armed(1));
  // Together the two waits bracket the delay: still away after 0.38 s, back after 0.42 s.
  t.d().seconds(0.38);
  EXPECT_FALSE(t.armed(1));
  t.d().seconds(0.04);
  EXPECT_TRUE(t.armed(1));
}

TEST(TicketOffice, RetryStartsTheTotalAgainAndTakesTheCounterNotesBack) {
  Ticket t;
  t.to_payment();
  GameManager& gm = GameManager::Instance();
  // Starting with 20 and adding fifties gives 70, 120, 170, 220. A price of 150 or 160 is passed
  // at 170, and one of 200 at 220, so the exact sum is not met on the way.
  int price = t.ticket().price(t.ticket().price_index());
  // 20 + 50 + 50 ... passes every price without meeting it.
  tp::give_note(t.play, 2);
  while (gm.Money <= price) tp::give_note(t.play, 4);
  ASSERT_TRUE(t.shown("PayDesk"));
  t.d().seconds(1.0);
  t.d().tap_object("retry");
  // Long enough for the retry button to shrink away to scale 0.
  t.d().seconds(1.1);
  EXPECT_EQ(t.obj("Total").need<platform::UiText>().text, "0");
  EXPECT_NEAR(t.obj("retry").local_scale().x, 0.0f, 1e-3);
  for (const char* paid : {"Pay1", "Pay2", "Pay3", "Pay4"}) EXPECT_FALSE(t.sprite(paid).enabled()) << paid;
  EXPECT_FALSE(t.sprite("Hand").enabled());
  // A single 20 must read "20"; if retry had only changed the text, the old sum would show up
  // again here.
  tp::give_note(t.play, 2);
  EXPECT_EQ(t.obj("Total").need<platform::UiText>().text, "20");
}

TEST(TicketOffice, StampsLandOnlyRightAndStrictlyInsideTheArea) {
  // Destination 2 makes Stamp3 the right one, so a refusal below can only be due to where it is
  // held.
  Ticket t(Visit{{2, 0, 0}});
  t.to_stamping();
  platform::Rect area = t.sprite("Stamp").world_bounds();
  GameObject& turkey = t.obj("Stamp3");
  Vec3 home = turkey.position();
  // Held on the border of the area: no landing; let go, it returns home at half size.
  t.d().press(home.xy());
  t.d().move({area.min.x, area.center().y});
  t.d().move({area.center().x, area.max.y});
  t.d().frames(2);
  EXPECT_FALSE(t.sprite("Stamp").enabled());
  t.d().release({area.center().x, area.max.y});
  t.d().seconds(0.6);
  EXPECT_LT(platform::distance(turkey.position(), Vec3{home.x, home.y, 0}), 1e-4f);
  EXPECT_NEAR(turkey.local_scale().x, 0.5f, 1e-3);
  // Just inside: it lands while still held.
  t.d().press(home.xy());
  t.d().move({area.min.x + 0.01f, area.center().y});
  t.d().frames(1);
  EXPECT_TRUE(t.sprite("Stamp").enabled());
  // On landing the stamp jumps to a fixed resting place and loses its Drag component. That is why
  // the release at (0, 0) further down no longer moves it.
  EXPECT_LT(platform::distance(turkey.position(), Vec3{-2.88f, -0.47f, 0}), 1e-4f);
  EXPECT_FALSE(turkey.get<Drag>());
  t.d().release({0, 0});
  t.d().frames(1);
  EXPECT_LT(platform::distance(turkey.position(), Vec3{-2.88f, -0.47f, 0}), 1e-4f);
}

TEST(TicketOffice, APressOnAnotherStampAfterTheLandingSendsTheLandedOneAway) {
  Ticket t;
  t.to_stamping();
  GameObject& canada = t.obj("Stamp1");
  GameObject& china = t.obj("Stamp2");
  // Local positions are kept because the landed stamp is sent to a local position, and the other
  // one has to be compared in the same space.
  Vec3 china_home = china.local_position();
  tp::stamp_with(t.play, 1);
  ASSERT_TRUE(t.sprite("Stamp").enabled());
  // Within MoharDone's second: a press on another stamp takes nothing.
  t.d().drag(china.position().xy(), {0, 0}, 5);
  EXPECT_EQ(GameManager::Instance().Mohar, 1);
  ASSERT_TRUE(tp::wait_for_next(t.play));
  // The landed stamp is the one sent away, although the last press was on the other, which must
  // still be at home.
  EXPECT_LT(platform::distance(canada.local_position(), Vec3{7, 1, 1}), 1e-3f);
  EXPECT_LT(platform::distance(china.local_position(), china_home), 1e-4f);
  EXPECT_EQ(t.infos("1"), 1);  // MoharDone's line: the stamp read once
}

TEST(TicketOffice, BackKeyLeavesForTheMenuAndTheSamePassengerComesBack) {
  // Starts at passenger 1 with destination 2, both different from the defaults, so a counter or
  // destination that was reset on the way through the menu would show on the card.
  Ticket t(Visit{{0, 2, 0}, true, true, 1});
  t.to_form();
  EXPECT_EQ(tp::card_line(t.play, 1), "Mia");
  t.d().hold_back(true);
  t.d().frames(2);
  t.d().hold_back(false);
  ASSERT_TRUE(t.run_until_scene(kMenuScene));
  EXPECT_EQ(Set_Ticket_Info::countCHa, 1);
  // The load takes effect over the following frames, so the scene has to be awaited, and one more
  // frame passes before the card is read.
  t.engine().load_scene(kTicketScene);
  ASSERT_TRUE(t.run_until_scene(kTicketScene));
  t.d().frames(1);
  EXPECT_EQ(tp::card_line(t.play, 1), "Mia");
  EXPECT_EQ(tp::card_line(t.play, 3), "turkey");
  EXPECT_EQ(t.infos("AA val0") + t.infos("AA val1") + t.infos("AA val2"), 0);
  // The price may be picked afresh on the return, so only its index range is checked: 0 to 2, for
  // three prices.
  EXPECT_GE(t.ticket().price_index(), 0);
  EXPECT_LE(t.ticket().price_index(), 2);
}

// The expected values follow a simple rule: pop2 shows whenever the token flag is missing, pop1
// only when the token is there without the ticker flag, and the ticker flag ends up set if either
// flag was set at the start.
TEST(TicketOffice, PopUpsFollowTheTokenCounterFlags) {
  struct Case {
    bool is_token, is_ticker;
    bool pop1, pop2, ticker_after;
  };
  for (const Case& c : {Case{false, false, false, true, false}, Case{false, true, false, true, true},
                        Case{true, false, true, false, true}, Case{true, true, false, false, true}}) {
    SCOPED_TRACE(std::to_string(c.is_token) + std::to_string(c.is_ticker));
    Ticket t(Visit{{0, 0, 0}, c.is_token, c.is_ticker});
    t.d().frames(2);
    EXPECT_EQ(t.shown("pop1") != nullptr, c.pop1);
    EXPECT_EQ(t.shown("pop2") != nullptr, c.pop2);
    EXPECT_EQ(GameManager::Instance().IsTicker, c.ticker_after);
  }
}

TEST(TicketOffice, OkOnTheTokenPopUpOpensTheTokenCounter) {
  Ticket t(Visit{{0, 0, 0}, false, false});
  t.d().seconds(0.5);
  t.d().tap_object("OK");
  EXPECT_TRUE(t.run_until_scene(kTokenScene));
}

TEST(TicketOffice, AFreshStartGoesToDestinationZeroWithItsStamp) {
  // Uses GameApp directly instead of the Ticket fixture, whose constructor would fill in the
  // destinations and flags that this test wants to see untouched.
  GameApp g(0);
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.chSelectedCountries, (std::array<int32_t, 3>{0, 0, 0}));
  g.engine().load_scene(kTicketScene);
  ASSERT_TRUE(g.run_until_scene(kTicketScene));
  PlayContext play{g.d()};
  g.d().frames(1);
  EXPECT_EQ(tp::card_line(play, 3), "canada");
  // In a fresh run the token has not been collected yet, so the token pop-up is expected.
  EXPECT_TRUE(g.engine().scene().try_find("pop2"));
  EXPECT_EQ(g.engine().scene().find("Flag").need<platform::UiImage>().picture.id, "emoji/1f1e8-1f1e6");
}

TEST(TicketOffice, FloorAndChairsOfEveryDecorationChoice) {
  for (int choice = 0; choice < 4; ++choice) {
    SCOPED_TRACE(choice);
    GameManager::reset_for_tests();
    GameManager::Instance().FloOr = choice;
    // The chairs run opposite to the floor, so the two numbers differ in every round (0 and 3, 1
    // and 2, and so on) and mixing them up would fail the test.
    GameManager::Instance().Chairss = 3 - choice;
    // The choices are made before the app is built, and the final false keeps it from starting a
    // new run over them.
    GameApp g(kTicketScene, test_support::fresh_prefs_dir(), false);
    g.d().frames(1);
    platform::Scene& s = g.engine().scene();
    EXPECT_EQ(s.find("Floor").need<platform::Sprite>().image.id, "art/floor_" + std::to_string(choice));
    EXPECT_EQ(s.find("Chairs").need<platform::Sprite>().image.id, "art/chairs_" + std::to_string(3 - choice));
  }
}
