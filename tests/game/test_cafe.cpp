// The cafe on its real scene file, played with drags from the counter onto the
// customers, taps on the coffee machine and the screen buttons, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UiText.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafePlay.hpp"
#include "stations/cafe/CafeScript.hpp"
#include "stations/cafe/CafeTags.hpp"
#include "stations/cafe/Drag3.hpp"
#include "stations/cafe/Timer.hpp"
#include "stations/cafe/collisionCafe.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

using namespace cafe;

using platform::GameObject;
using platform::Vec3;
using test_support::GameApp;

namespace {

// The scene's starting value: the play's thirty seconds and the opening's five.
constexpr int kStart = 35;

const int kCafeScene = test_support::scene_index(station("cafe").scene);
const int kMapScene = test_support::scene_index(scenes::kMap);
constexpr const char* kBubbles[] = {"TalkBubble", "TalkBubble1", "TalkBubble2", "TalkBubble3"};
// Order-list entries of each bubble's pictures 0 and 1.
constexpr size_t kSlots[4][2] = {{0, 1}, {2, 3}, {4, 0}, {1, 2}};

struct Cafe : GameApp {
  PlayContext play{d()};

  // A new run straight into the cafe, with the floor chosen at the security check.
  explicit Cafe(int floor = 0) : GameApp(kCafeScene, test_support::fresh_prefs_dir(), new_run_with(floor)) {
    d().frames(1);
  }
  static bool new_run_with(int floor) {
    GameManager::reset_for_tests();
    SelectionScript::reset_for_tests();
    GameManager::Instance().FloOr = floor;
    return false;  // already a new run
  }

  GameObject* shown(const std::string& name) { return engine().scene().try_find(name); }
  GameObject& obj(const std::string& name) { return engine().scene().find(name); }
  CafeScript& cafe() { return CafeScript::in(engine()); }
  const std::vector<int32_t>& orders() { return cafe().ShopedIndexs; }
  Timer& timer() { return obj("Timer").need<Timer>(); }
  std::string clock_text() { return engine().scene().find_any("countdown")->need<platform::UiText>().text; }
  bool visible(const std::string& name) { return obj(name).need<platform::Sprite>().visible; }
  bool cursor_visible() { return engine().system<platform::InputSystem>().cursor_visible(); }
  bool button_enabled() { return obj("button").need<platform::TapButton>().enabled(); }
  bool cup_collider_on() { return obj("Cup").need<platform::BoxCollider>().enabled(); }
  int info_count(const std::string& text) {
    auto infos = engine().log().infos();
    return static_cast<int>(std::count(infos.begin(), infos.end(), text));
  }
  // The cafe loaded again with the engine's random numbers seeded: another order list.
  void reload_with_seed(uint32_t seed) {
    engine().random().seed(seed);
    engine().load_scene_now(kCafeScene);
    d().frames(1);
  }
  // Reloads until the first pair orders the coffee, in the slot wanted (0 or 1 of
  // its customer's bubble); returns that customer.
  std::string reload_until_coffee_in_first_pair(size_t slot) {
    for (uint32_t seed = 1; seed < 200; ++seed) {
      reload_with_seed(seed);
      for (size_t b = 0; b < 2; ++b)
        if (orders().at(kSlots[b][slot]) == cafe_tags::kCoffee) return b == 0 ? "Chrac1" : "Chrac2";
    }
    ADD_FAILURE() << "no seed orders the coffee in the first pair";
    return "Chrac1";
  }
  void open() { ASSERT_TRUE(cafe_play::open(play)) << log_tail(); }
  void serve(const std::string& customer) { ASSERT_TRUE(cafe_play::serve(play, customer)) << log_tail(); }
  // Runs until the countdown shows the given number of seconds left.
  void run_until_clock(int seconds) {
    ASSERT_TRUE(d().run_until([&] { return timer().timeLeft == seconds; }, 35)) << log_tail();
  }
};

}  // namespace

TEST(Cafe, AllFourServedBeforeTheClockIsOneWinAndUnlocksTheTrain) {
  Cafe c;
  std::vector<std::string> shots;
  c.play.shot = [&](const std::string& name) { shots.push_back(name); };
  ASSERT_TRUE(cafe_play::win(c.play, true)) << c.log_tail();

  GameManager& gm = GameManager::Instance();
  EXPECT_TRUE(gm.Stopped);
  EXPECT_EQ(gm.Score, 4);
  EXPECT_EQ(c.info_count("you Win"), 2);  // at the third and at the fourth departure
  EXPECT_EQ(c.info_count("CollisioonDOnneee4"), 1);
  EXPECT_EQ(c.obj("table").child_count(), 0u);
  EXPECT_FLOAT_EQ(c.obj("next").position().x, 4.3f);
  EXPECT_EQ(shots, (std::vector<std::string>{"cafe_orders", "cafe_brewing", "cafe_served", "cafe_win"}));

  // The clock stood still at the win, and zero brings no second outcome.
  int left = c.timer().timeLeft;
  std::string frozen = c.clock_text();
  EXPECT_GT(left, 0);
  c.d().seconds(left + 3.0);
  EXPECT_EQ(c.clock_text(), frozen);
  EXPECT_EQ(c.timer().timeLeft, left);
  EXPECT_EQ(c.info_count("Youwwin"), 0);
  EXPECT_EQ(c.info_count("Loose"), 0);

  c.d().tap_object("next");
  ASSERT_TRUE(c.run_until_scene(kMapScene)) << c.log_tail();
  EXPECT_EQ(c.store().get_int("Sel4"), 1);
  c.d().frames(2);
  EXPECT_TRUE(c.obj("SimulationTrain").need<platform::BoxCollider>().enabled());
  EXPECT_EQ(c.app->scene_errors(), 0);
}

TEST(Cafe, TwoServedWhenTheClockRunsOutIsALossThenPlayAgainStartsAfresh) {
  Cafe c;
  c.open();
  c.serve("Chrac1");
  c.serve("Chrac2");
  c.run_until_clock(1);
  c.d().frames(1);
  EXPECT_EQ(c.clock_text(), "Time=1");
  ASSERT_TRUE(c.d().run_until([&] { return c.info_count("Loose") == 1; }, 1.1));
  EXPECT_EQ(c.clock_text(), "Time=0");
  EXPECT_EQ(c.obj("table").child_count(), 0u);
  EXPECT_TRUE(c.obj("Faail").need<platform::Sound>().is_playing());
  // The message grows in, "Canvas" goes a second later; "FailText" and its button stay.
  c.d().seconds(1.1);
  EXPECT_EQ(c.shown("Canvas"), nullptr);
  Vec3 grown = c.obj("FailText").local_scale();
  EXPECT_FLOAT_EQ(grown.x, 2.0f);
  EXPECT_FLOAT_EQ(grown.y, 2.0f);
  EXPECT_EQ(c.info_count("Youwwin"), 0);
  EXPECT_EQ(c.info_count("you Win"), 0);
  EXPECT_TRUE(GameManager::Instance().Stopped);
  EXPECT_EQ(GameManager::Instance().Score, 2);

  c.d().tap_object("Again");
  EXPECT_FALSE(GameManager::Instance().Stopped);
  EXPECT_EQ(GameManager::Instance().Score, 0);
  c.d().frames(2);
  ASSERT_NE(c.shown("Canvas"), nullptr);
  EXPECT_EQ(c.timer().timeLeft, kStart);
  EXPECT_EQ(c.clock_text(), "Time=" + std::to_string(kStart));
  EXPECT_FLOAT_EQ(c.obj("FailText").local_scale().x, 0.0f);
  // And this time the cafe is won.
  ASSERT_TRUE(cafe_play::win(c.play, false)) << c.log_tail();
  EXPECT_EQ(c.store().get_int("Sel4"), 0);  // only "next" unlocks
  EXPECT_EQ(c.app->scene_errors(), 0);
}

TEST(Cafe, ThreeServedAtZeroIsAWinTwoALoss) {
  for (int served : {2, 3}) {
    SCOPED_TRACE(served);
    Cafe c;
    c.open();
    c.serve("Chrac1");
    c.serve("Chrac2");
    if (served == 3) {
      ASSERT_TRUE(cafe_play::second_pair_arrived(c.play));
      c.serve("Chrac4");
    }
    ASSERT_TRUE(c.d().run_until([&] { return GameManager::Instance().Stopped; }, 35));
    c.d().seconds(1.2);
    EXPECT_EQ(GameManager::Instance().Score, served);
    EXPECT_EQ(c.info_count("Youwwin"), served == 3 ? 1 : 0);
    EXPECT_EQ(c.info_count("Loose"), served == 3 ? 0 : 1);
    EXPECT_EQ(c.obj("table").child_count(), 0u);
    if (served == 3) {
      for (const char* name : {"Chrac1", "Chrac2", "Chrac3", "Chrac4"}) EXPECT_EQ(c.shown(name), nullptr) << name;
      EXPECT_FLOAT_EQ(c.obj("next").position().x, 4.3f);
      EXPECT_EQ(c.clock_text(), "Time=0");
      EXPECT_FLOAT_EQ(c.obj("FailText").local_scale().x, 0.0f);
    } else {
      EXPECT_EQ(c.shown("next"), nullptr);  // gone with "Canvas"
      EXPECT_FALSE(c.obj("Fantastic").need<platform::Sound>().is_playing());
    }
  }
}

TEST(Cafe, DeparturesAfterALossDecideNothing) {
  Cafe c;
  c.open();
  c.serve("Chrac1");
  c.serve("Chrac2");
  ASSERT_TRUE(cafe_play::second_pair_arrived(c.play));
  // One item each now (the coffee among them, if ordered), the other one each at the
  // end: served more than the half-second hand-over before zero, they walk out
  // through the exit zone after it.
  std::vector<int> four = cafe_play::wanted(c.play, "Chrac4");
  std::vector<int> three = cafe_play::wanted(c.play, "Chrac3");
  ASSERT_EQ(four.size(), 2u);
  ASSERT_EQ(three.size(), 2u);
  std::reverse(four.begin(), four.end());
  std::reverse(three.begin(), three.end());
  for (auto* order : {&four, &three}) {
    if (order->at(0) != cafe_tags::kCoffee) continue;
    ASSERT_TRUE(c.d().run_until([&] { return cafe_play::brew(c.play); }, 3));
  }
  ASSERT_TRUE(cafe_play::carry(c.play, four.at(0), "Chrac4"));
  ASSERT_TRUE(cafe_play::carry(c.play, three.at(0), "Chrac3"));
  // Zero comes 1 s after the clock shows 1. A served customer sets off half a second
  // after the hand-over (which must end before zero, when the items go) and reaches
  // the zone about 0.27 s later from "Chrac3", 0.14 s from "Chrac4": each last item is
  // held just below its customer and brought in at the frame that lets the walk end
  // after zero.
  double zero = 0;
  auto hand_over_at = [&](int item, const std::string& customer, double at) {
    GameObject& o = c.obj("Item" + std::to_string(item + 1));
    ASSERT_NE(o.get<Drag3>(), nullptr);
    platform::Vec2 body = c.d().point_of(customer);
    c.d().press(c.d().point_of(o.name()));
    c.d().move({body.x, -1.6f});
    ASSERT_TRUE(c.d().run_until([&] { return c.engine().clock().time() >= at; }, 2));
    c.d().move(body);
    c.d().release(body);
  };
  c.run_until_clock(1);
  zero = c.engine().clock().time() + 1.0;
  hand_over_at(three.at(1), "Chrac3", zero - 0.70);
  hand_over_at(four.at(1), "Chrac4", zero - 0.57);
  EXPECT_EQ(GameManager::Instance().Score, 2);
  ASSERT_TRUE(c.d().run_until([&] { return GameManager::Instance().Score == 4; }, 3)) << c.log_tail();

  EXPECT_EQ(c.info_count("Loose"), 1);
  EXPECT_EQ(c.info_count("CollisioonDOnneee4"), 1);
  EXPECT_EQ(c.info_count("you Win"), 0);
  EXPECT_EQ(c.info_count("Youwwin"), 0);
  EXPECT_FALSE(c.obj("Fantastic").need<platform::Sound>().is_playing());
  c.d().seconds(1.5);
  EXPECT_FLOAT_EQ(c.obj("FailText").local_scale().x, 2.0f);
}

TEST(Cafe, FloorAndOrdersEveryItemOnceTwoDifferentPicturesPerBubble) {
  Cafe c(2);
  EXPECT_EQ(c.obj("Floor").need<platform::Sprite>().image.id, "art/floor_2");
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    c.reload_with_seed(seed);
    std::vector<int32_t> sorted = c.orders();
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    for (size_t b = 0; b < 4; ++b) {
      GameObject& bubble = c.obj(kBubbles[b]);
      for (size_t slot = 0; slot < 2; ++slot)
        EXPECT_EQ(bubble.child(slot).need<platform::Sprite>().image,
                  c.cafe().Items.at(static_cast<size_t>(c.orders().at(kSlots[b][slot]))));
      EXPECT_NE(bubble.child(0).need<platform::Sprite>().image, bubble.child(1).need<platform::Sprite>().image);
    }
  }
}

TEST(Cafe, OrderTagsArriveOneSecondAfterTheStart) {
  Cafe c;
  c.d().seconds(0.9);
  for (const char* b : kBubbles) {
    EXPECT_EQ(c.obj(b).child(0).tag(), "Order");
    EXPECT_EQ(c.obj(b).child(1).tag(), "Order");
  }
  c.d().seconds(0.2);
  for (size_t b = 0; b < 4; ++b)
    for (size_t slot = 0; slot < 2; ++slot)
      EXPECT_EQ(c.obj(kBubbles[b]).child(slot).tag(), cafe_tags::tag(c.orders().at(kSlots[b][slot])));
  int tag_lines = 0;
  for (int item = 0; item < cafe_tags::kItems; ++item) tag_lines += c.info_count(cafe_tags::tag(item));
  EXPECT_EQ(tag_lines, 8);
}

TEST(Cafe, AnItemNobodyWantsComesBackHiddenAndTheCursorReturns) {
  Cafe c;
  c.open();
  // S2 is wanted by "Chrac2" only; carry it to "Chrac1".
  int item = c.orders().at(2);
  if (item == cafe_tags::kCoffee) item = c.orders().at(3);
  GameObject& o = c.obj(item == cafe_tags::kCoffee ? "Cup" : "Item" + std::to_string(item + 1));
  Vec3 home = o.position();
  c.d().press(c.d().point_of(o.name()));
  EXPECT_FALSE(c.cursor_visible());
  EXPECT_TRUE(o.need<platform::Sprite>().visible);
  c.d().move(c.d().point_of("Chrac1"));
  c.d().frames(3);
  EXPECT_TRUE(o.need<platform::Sprite>().visible);
  c.d().release(c.d().point_of("Chrac1"));
  EXPECT_TRUE(c.cursor_visible());
  EXPECT_FALSE(o.need<platform::Sprite>().visible);
  EXPECT_LT(platform::distance(o.position(), home), 1e-4f);
  auto& customer = c.obj("Chrac1").need<collisionCafe>();
  EXPECT_FALSE(customer.A);
  EXPECT_FALSE(customer.B);
  EXPECT_EQ(c.info_count("Col1") + c.info_count("Col2"), 0);
}

TEST(Cafe, AServedItemEndsTheHoldShowsTheCursorAndIsBackHalfASecondLater) {
  Cafe c;
  c.open();
  int item = c.orders().at(0) == cafe_tags::kCoffee ? c.orders().at(1) : c.orders().at(0);
  GameObject& o = c.obj("Item" + std::to_string(item + 1));
  Vec3 home = o.position();
  c.d().press(c.d().point_of(o.name()));
  EXPECT_FALSE(c.cursor_visible());
  c.d().move(c.d().point_of("Chrac1"));
  c.d().frames(2);
  // Still held, but taken: the cursor is back without a release.
  EXPECT_TRUE(c.cursor_visible());
  EXPECT_EQ(o.get<Drag3>(), nullptr);
  EXPECT_FALSE(o.need<platform::Sprite>().visible);
  EXPECT_LT(platform::distance(o.position(), home), 1e-4f);
  c.d().release(c.d().point_of("Chrac1"));
  EXPECT_TRUE(c.cursor_visible());
  c.d().seconds(0.3);
  EXPECT_EQ(o.get<Drag3>(), nullptr);
  c.d().seconds(0.3);
  EXPECT_NE(o.get<Drag3>(), nullptr);
  EXPECT_TRUE(c.obj("Chrac1").need<collisionCafe>().A || c.obj("Chrac1").need<collisionCafe>().B);
  // The same item again counts again, though its picture is already served.
  std::string line = c.info_count("Col1") == 1 ? "Col1" : "Col2";
  ASSERT_TRUE(cafe_play::carry(c.play, item, "Chrac1"));
  EXPECT_EQ(c.info_count(line), 2);
  EXPECT_EQ(o.get<Drag3>(), nullptr);
}

TEST(Cafe, TheCupWaitsForEachCoffeeAndTheButtonForTheHandOver) {
  for (size_t slot : {0u, 1u}) {
    SCOPED_TRACE(slot);
    Cafe c;
    std::string customer = c.reload_until_coffee_in_first_pair(slot);
    c.open();
    GameObject& cup = c.obj("Cup");
    Vec3 home = cup.position();
    // No coffee yet: the cup cannot be picked up.
    c.d().drag(c.d().point_of("Cup"), c.d().point_of(customer), 10);
    EXPECT_LT(platform::distance(cup.position(), home), 1e-4f);
    EXPECT_TRUE(c.cursor_visible());

    c.d().tap_object("button");
    EXPECT_FALSE(c.button_enabled());
    c.d().seconds(1.9);
    EXPECT_FALSE(c.cup_collider_on());
    c.d().seconds(0.2);
    EXPECT_TRUE(c.cup_collider_on());
    EXPECT_EQ(cup.tag(), "Tag5");
    EXPECT_FLOAT_EQ(c.obj("Coffe").local_scale().y, 1.0f);
    EXPECT_FLOAT_EQ(c.obj("button").rotation(), 90.0f);

    ASSERT_TRUE(cafe_play::carry(c.play, cafe_tags::kCoffee, customer));
    c.d().frames(1);
    EXPECT_FALSE(c.cup_collider_on());
    EXPECT_FLOAT_EQ(c.obj("Coffe").local_scale().y, 0.0f);
    EXPECT_FALSE(c.obj("Cup").child(1).need<platform::Sprite>().visible);
    EXPECT_LT(platform::distance(cup.position(), home), 1e-4f);
    // Slot 0 hands over in 1 s, slot 1 in 0.5 s.
    double wait = slot == 0 ? 1.0 : 0.5;
    c.d().seconds(wait - 0.2);
    EXPECT_FALSE(c.button_enabled());
    c.d().seconds(0.3);
    EXPECT_TRUE(c.button_enabled());
    EXPECT_TRUE(c.visible("Cup"));
    EXPECT_TRUE(c.obj("Cup").child(1).need<platform::Sprite>().visible);
    // Until the next coffee is brewed, the cup stays where it is.
    EXPECT_FALSE(c.cup_collider_on());
    c.d().drag(c.d().point_of("Cup"), c.d().point_of(customer), 10);
    EXPECT_LT(platform::distance(cup.position(), home), 1e-4f);
  }
}

TEST(Cafe, TheClockStandsStillWhileTheTimeScaleIsZeroAndEveryVisitResetsIt) {
  Cafe c;
  c.d().seconds(3.2);
  EXPECT_EQ(c.timer().timeLeft, kStart - 3);
  c.engine().clock().set_time_scale(0.0f);
  c.d().seconds(5);
  EXPECT_EQ(c.timer().timeLeft, kStart - 3);
  EXPECT_EQ(c.clock_text(), "Time=" + std::to_string(kStart - 3));
  // Entering the cafe again: time runs, a fresh countdown, nothing served.
  GameManager::Instance().Score = 3;
  GameManager::Instance().Stopped = true;
  c.engine().load_scene_now(kCafeScene);
  c.d().frames(1);
  EXPECT_FLOAT_EQ(c.engine().clock().time_scale(), 1.0f);
  EXPECT_EQ(GameManager::Instance().Score, 0);
  EXPECT_FALSE(GameManager::Instance().Stopped);
  EXPECT_EQ(c.timer().timeLeft, kStart);
  c.d().seconds(1.05);
  EXPECT_EQ(c.clock_text(), "Time=" + std::to_string(kStart - 1));
}

TEST(Cafe, TheBackKeyLeavesForTheMapWithoutUnlocking) {
  Cafe c;
  c.open();
  c.serve("Chrac1");
  c.d().hold_back(true);
  ASSERT_TRUE(c.run_until_scene(kMapScene, 2));
  c.d().hold_back(false);
  EXPECT_EQ(c.store().get_int("Sel4"), 0);
}

TEST(Cafe, NothingCarriedPastTheFrameServesOrWins) {
  Cafe c;
  c.open();
  // Beyond the right edge the second pair waits; beyond the left, where the customers
  // walk off. A finger carries the item past either edge (as on a screen wider than
  // the frame).
  struct Place {
    const char* where;
    platform::Vec2 at;
  };
  const Place places[] = {{"on a waiting customer", c.d().point_of("Chrac3")},
                          {"on the other waiting one", c.d().point_of("Chrac4")},
                          {"far left", {-10.9f, 0.4f}},
                          {"on the way out", c.d().point_of("Exit")}};
  for (int item = 0; item < 4; ++item) {
    for (const Place& p : places) {
      SCOPED_TRACE(std::to_string(item) + " " + p.where);
      // Along the counter, below the first pair, then up.
      platform::Vec2 from = c.d().point_of("Item" + std::to_string(item + 1));
      c.d().press(from);
      for (int step = 1; step <= 10; ++step) c.d().move({from.x + (p.at.x - from.x) * step / 10.0f, from.y});
      c.d().move(p.at);
      c.d().frames(2);
      c.d().release(p.at);
    }
  }
  EXPECT_EQ(GameManager::Instance().Score, 0);
  EXPECT_EQ(c.info_count("Col1") + c.info_count("Col2"), 0);
  for (const char* customer : {"Chrac3", "Chrac4"}) {
    EXPECT_FALSE(c.obj(customer).need<collisionCafe>().A) << customer;
    EXPECT_FALSE(c.obj(customer).need<collisionCafe>().B) << customer;
  }
}

TEST(Cafe, TheFirstCustomersMeetTheWholeTimeOnAClockAChildCanRead) {
  Cafe c;
  c.open();
  EXPECT_GE(c.timer().timeLeft, 30);
  EXPECT_LE(c.timer().timeLeft, 31);
  GameObject& hand = c.obj("Dial hand");
  EXPECT_FLOAT_EQ(hand.rotation(), 0.0f);  // at twelve while the whole play is left
  struct Mark {
    int left;
    float degrees;  // clockwise
  };
  for (const Mark& m : {Mark{30, 0}, Mark{15, -180}, Mark{5, -300}}) {
    SCOPED_TRACE(m.left);
    c.run_until_clock(m.left);
    c.d().frames(1);
    EXPECT_NEAR(hand.rotation(), m.degrees, 1e-3f);
    EXPECT_EQ(c.clock_text(), "Time=" + std::to_string(m.left));  // the text stays beside it
  }
}

TEST(Cafe, TheEmptyCupCallsTheKnobAndTheKnobRestsAfterTheEnd) {
  Cafe c;
  c.open();
  GameObject& knob = c.obj("button");
  // No coffee: a tap on the cup makes the knob call.
  c.d().tap_object("CupRest");
  c.d().frames(4);
  EXPECT_GT(knob.local_scale().x, 1.05f);
  c.d().seconds(0.5);
  EXPECT_NEAR(knob.local_scale().x, 1.0f, 1e-3f);
  // Brewing: nothing to ask for; ready: the cup itself is picked up.
  c.d().tap_object("button");
  c.d().tap_object("CupRest");
  c.d().frames(4);
  EXPECT_NEAR(knob.local_scale().x, 1.0f, 1e-3f);
  ASSERT_TRUE(c.d().run_until([&] { return c.cup_collider_on(); }, 3));
  c.d().press(c.d().point_of("Cup"));
  EXPECT_FALSE(c.cursor_visible());
  c.d().release(c.d().point_of("Cup"));
  // The play ends (the clock runs out): the knob no longer brews.
  c.run_until_clock(1);
  c.d().seconds(1.2);
  ASSERT_TRUE(GameManager::Instance().Stopped);
  auto warnings = [&] {
    size_t n = 0;
    for (const auto& line : c.engine().log().lines()) n += line.level != platform::LogLevel::Info;
    return n;
  };
  const size_t before = warnings();
  c.d().tap(c.d().point_of("button"));
  c.d().tap(c.d().point_of("CupCall"));
  c.d().seconds(2.5);
  EXPECT_EQ(warnings(), before) << c.log_tail();
  EXPECT_EQ(c.shown("Cup"), nullptr);
}

// Whatever the orders (the coffee handed over last or not), the win ends the play
// without a missing object: a hand-over still waiting gives nothing back.
TEST(Cafe, TheWinLeavesNoWarningWhateverTheOrders) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    Cafe c;
    c.reload_with_seed(seed);
    ASSERT_TRUE(cafe_play::win(c.play, false)) << c.log_tail();
    c.d().seconds(2);
    for (const auto& line : c.engine().log().lines()) EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
  }
}
