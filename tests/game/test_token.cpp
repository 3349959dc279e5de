// The token counter on its real scene file, played with taps at the flags and at
// "next1", and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "shell/autoplay/PlayContext.hpp"
#include "shell/flow/Stations.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UiImage.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/token/TokenPlay.hpp"
#include "stations/token/TokenScript.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"

using namespace token;

using platform::GameObject;
using platform::Vec3;
using test_support::GameApp;

namespace {

const int kTokenScene = test_support::scene_index(station("Token").scene);
const int kMapScene = test_support::scene_index(scenes::kMap);

// What the security check left in the game state.
struct Earlier {
  int floor = 0;
  int chairs = 0;
  int chraac = 0;
};

bool near(Vec3 a, Vec3 b) { return platform::distance(a, b) < 1e-4f; }

struct Token : GameApp {
  // A new run of the game straight into the token counter, with the game state set
  // before the scene starts.
  explicit Token(Earlier earlier = {}, std::filesystem::path prefs_dir = test_support::fresh_prefs_dir())
      : GameApp(kTokenScene, std::move(prefs_dir), new_run_with(earlier)) {}

  static bool new_run_with(Earlier earlier) {
    GameManager::reset_for_tests();
    SelectionScript::reset_for_tests();
    GameManager& gm = GameManager::Instance();
    gm.FloOr = earlier.floor;
    gm.Chairss = earlier.chairs;
    gm.Chraac = earlier.chraac;
    return false;  // already a new run
  }

  GameObject* shown(const char* name) { return engine().scene().try_find(name); }
  GameObject& obj(const char* name) { return engine().scene().find(name); }
  std::string picture(const char* name) { return obj(name).need<platform::Sprite>().image.id; }
  float token_height() { return obj("Token").local_scale().y; }
  bool settled(const char* name) { return shown(name) && !platform::tween::is_tweening(*shown(name)); }

  // Until the cover is gone and the machine stands on the counter.
  void open() {
    ASSERT_TRUE(d().run_until([&] { return !shown("Black") && settled("Machine"); }, 8));
  }
  // Presses a flag and waits for the token to finish growing and "next1" to arrive.
  void choose(const char* destination) {
    d().tap_object(destination);
    ASSERT_TRUE(d().run_until([&] { return settled("Token") && settled("next1"); }, 4));
  }
  void next() {
    d().tap_object("next1");
    d().frames(2);
  }
  std::vector<std::string> passengers_shown() {
    std::vector<std::string> names;
    for (const char* n : {"Passenger 0", "Passenger 1", "Passenger 2"})
      if (shown(n)) names.push_back(n);
    return names;
  }
  bool buttons_enabled() {
    GameObject& machine = obj("Machine");
    for (size_t i = 0; i < machine.child_count(); ++i)
      if (!machine.child(i).need<platform::TapButton>().enabled()) return false;
    return true;
  }
  int info_count(const std::string& text) {
    auto infos = engine().log().infos();
    return static_cast<int>(std::count(infos.begin(), infos.end(), text));
  }
};

using Countries = std::array<int32_t, 3>;

}  // namespace

TEST(TokenCounter, ThreePassengersUnlockTheTicketOfficeAndKeepTheirDestinations) {
  Token t;
  GameManager& gm = GameManager::Instance();
  gm.IsTicker = true;
  PlayContext play{t.d()};
  std::vector<std::string> shots;
  play.shot = [&](const std::string& name) { shots.push_back(name); };

  ASSERT_TRUE(play_token_station(play));

  EXPECT_EQ(t.scene(), kMapScene);
  EXPECT_EQ(t.store().get_int("Sel2"), 1);
  EXPECT_EQ(gm.chSelectedCountries, (Countries{1, 3, 1}));  // china, USA, china
  EXPECT_EQ(gm.Countries, 2);
  EXPECT_TRUE(gm.IsToken);
  EXPECT_FALSE(gm.IsTicker);
  EXPECT_EQ(t.info_count("scene completed..."), 1);
  EXPECT_EQ(shots, (std::vector<std::string>{"token_machine", "token_given"}));
  // The map now lets the player into the ticket office.
  t.d().frames(2);
  EXPECT_TRUE(t.obj("Ticketoffice").need<platform::BoxCollider>().enabled());
}

TEST(TokenCounter, OpeningThenOneTokenPerPassengerWhateverTheDestination) {
  Token t(Earlier{0, 0, 2});
  EXPECT_EQ(t.app->scene_errors(), 0);
  t.d().frames(1);
  EXPECT_EQ(t.info_count("112"), 1);
  // Behind the cover nobody is at the counter yet.
  t.d().seconds(2.0);
  EXPECT_TRUE(t.shown("Black"));
  EXPECT_TRUE(t.passengers_shown().empty());

  t.open();
  EXPECT_EQ(t.passengers_shown(), (std::vector<std::string>{"Passenger 0"}));
  EXPECT_NEAR(t.obj("Machine").position().y, 1.1f, 1e-4);
  EXPECT_EQ(t.token_height(), 0.0f);
  EXPECT_NEAR(t.obj("next1").position().x, 10.5f, 1e-4);

  // The same destination for all three: each passenger still gets a token of their own.
  const char* tokens[] = {"art/token_0", "art/token_1", "art/token_2"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    t.choose("china");
    EXPECT_EQ(t.picture("Token"), tokens[k]);
    EXPECT_FLOAT_EQ(t.token_height(), 1.0f);
    EXPECT_TRUE(near(t.obj("next1").position(), {4.3f, -2.5f, 0}));
    EXPECT_EQ(GameManager::Instance().chSelectedCountries.at(static_cast<size_t>(k)), 1);
    EXPECT_LT(platform::distance(t.obj("Hit_03").position(), t.obj("china").position()), 1e-3f);
    if (k < 2) {
      t.next();
      EXPECT_EQ(t.passengers_shown(), (std::vector<std::string>{k == 0 ? "Passenger 1" : "Passenger 2"}));
      EXPECT_EQ(t.token_height(), 0.0f);
      EXPECT_TRUE(near(t.obj("next1").position(), {10.5f, -2.5f, 0}));
      EXPECT_TRUE(t.buttons_enabled());
    }
  }
  t.next();
  EXPECT_TRUE(t.passengers_shown().empty());
  EXPECT_TRUE(t.run_until_scene(kMapScene));
  EXPECT_EQ(t.store().get_int("Sel2"), 1);
}

TEST(TokenCounter, ButtonsDoNothingWhileATokenIsShown) {
  Token t;
  t.open();
  t.choose("turkey");
  EXPECT_FALSE(t.buttons_enabled());
  for (const char* other : {"canada", "china", "USA", "turkey"}) t.d().tap_object(other);
  t.d().seconds(2.5);
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.Countries, 3);
  EXPECT_EQ(gm.chSelectedCountries, (Countries{2, 0, 0}));
  EXPECT_EQ(t.picture("Token"), "art/token_0");
  EXPECT_EQ(t.passengers_shown(), (std::vector<std::string>{"Passenger 0"}));
}

TEST(TokenCounter, NextWhileTheTokenGrowsLeavesItFlatAndTheNextOneGrowsFromZero) {
  Token t;
  t.open();
  t.d().tap_object("canada");
  // "next1" has arrived; the token needs 2 s to grow.
  ASSERT_TRUE(t.d().run_until([&] { return t.settled("next1"); }, 2));
  ASSERT_TRUE(platform::tween::is_tweening(t.obj("Token")));
  EXPECT_LT(t.token_height(), 1.0f);
  t.next();
  t.d().seconds(2.5);
  EXPECT_EQ(t.token_height(), 0.0f);

  t.d().tap_object("USA");
  t.d().frames(3);
  EXPECT_GT(t.token_height(), 0.0f);
  EXPECT_LT(t.token_height(), 0.1f);
  EXPECT_EQ(t.picture("Token"), "art/token_1");
}

// A quick child taps "next1" while it is still sliding in: it must stay out of sight,
// or a second tap would send the next passenger off without a destination.
TEST(TokenCounter, NextTappedWhileSlidingInStaysOutOfSight) {
  Token t;
  t.open();
  t.d().tap_object("canada");
  t.d().seconds(0.7);
  ASSERT_TRUE(platform::tween::is_tweening(t.obj("next1")));
  ASSERT_LT(t.obj("next1").position().x, 6.0f);
  t.next();
  ASSERT_EQ(t.passengers_shown(), (std::vector<std::string>{"Passenger 1"}));
  t.d().seconds(1.5);
  EXPECT_TRUE(near(t.obj("next1").position(), {10.5f, -2.5f, 0}));
}

// On a wide screen the waiting "next1" sits partly past the right edge of the frame.
TEST(TokenCounter, WaitingNextCannotBeTappedFromPastTheEdge) {
  Token t;
  t.open();
  t.d().tap({6.3f, -2.5f});
  t.d().frames(2);
  EXPECT_EQ(t.passengers_shown(), (std::vector<std::string>{"Passenger 0"}));
  t.choose("china");
  t.next();
  EXPECT_EQ(t.passengers_shown(), (std::vector<std::string>{"Passenger 1"}));
}

TEST(TokenCounter, BackKeyKeepsTheChoicesSoFarAndLeavesIsTokenAlone) {
  for (bool is_token : {false, true}) {
    SCOPED_TRACE(is_token);
    Token t;
    GameManager& gm = GameManager::Instance();
    gm.IsToken = is_token;
    gm.chSelectedCountries = {3, 3, 3};
    t.open();
    t.choose("china");
    t.next();
    t.choose("turkey");
    t.d().hold_back(true);
    ASSERT_TRUE(t.run_until_scene(kMapScene));
    t.d().hold_back(false);
    EXPECT_EQ(gm.chSelectedCountries, (Countries{1, 2, 3}));
    EXPECT_EQ(gm.IsToken, is_token);
    EXPECT_EQ(t.store().get_int("Sel2"), 0);

    // The next visit starts with passenger 0 again and overwrites one by one.
    t.engine().load_scene(kTokenScene);
    ASSERT_TRUE(t.run_until_scene(kTokenScene));
    t.open();
    EXPECT_EQ(t.passengers_shown(), (std::vector<std::string>{"Passenger 0"}));
    t.choose("canada");
    EXPECT_EQ(gm.chSelectedCountries, (Countries{0, 2, 3}));
  }
}

TEST(TokenCounter, FloorAndChairsFollowTheSecurityCheckUntilARestart) {
  struct Case {
    int floor, chairs;
  };
  for (Case c : {Case{0, 0}, Case{2, 3}, Case{3, 1}, Case{1, 2}}) {
    SCOPED_TRACE(std::to_string(c.floor) + "/" + std::to_string(c.chairs));
    auto prefs = test_support::fresh_prefs_dir();
    {
      Token t(Earlier{c.floor, c.chairs, 0}, prefs);
      t.d().frames(1);
      EXPECT_EQ(t.picture("Floor"), "art/floor_" + std::to_string(c.floor));
      EXPECT_EQ(t.picture("Chairs"), "art/chairs_" + std::to_string(c.chairs));
    }
    // A restart: the unlock keys stay, the choices are gone.
    GameApp restarted(kTokenScene, prefs);
    restarted.d().frames(1);
    GameObject& floor = restarted.engine().scene().find("Floor");
    GameObject& chairs = restarted.engine().scene().find("Chairs");
    EXPECT_EQ(floor.need<platform::Sprite>().image.id, "art/floor_0");
    EXPECT_EQ(chairs.need<platform::Sprite>().image.id, "art/chairs_0");
  }
}

// A destination button bound with a number outside 1..4 must not leave an index the
// ticket office would read out of range.
TEST(TokenCounter, ABadlyBoundButtonStoresNothing) {
  for (int select : {0, 5, -1}) {
    SCOPED_TRACE(select);
    Token t;
    GameManager& gm = GameManager::Instance();
    gm.Countries = 2;
    gm.chSelectedCountries = {1, 1, 1};
    t.open();
    t.obj("Station").need<TokenScript>().TokenBtn(select);
    t.d().frames(2);
    EXPECT_EQ(gm.Countries, 2);
    EXPECT_EQ(gm.chSelectedCountries, (Countries{1, 1, 1}));
    EXPECT_TRUE(t.buttons_enabled()) << "still choosing";
    EXPECT_EQ(t.token_height(), 0.0f);
  }
}

// The machine comes in quickly and with its face in sight all the way; the token is
// handed into the passenger's hand.
TEST(TokenCounter, TheMachineDropsInInSightAndTheTokenLandsInTheHand) {
  Token t;
  float highest_top = -100;
  double settled_at = -1;
  for (int frame = 0; frame < 60 * 6 && settled_at < 0; ++frame) {
    t.d().frames(1);
    if (!t.shown("Black") && t.settled("Machine")) settled_at = t.engine().clock().time();
    if (t.obj("Machine").local_scale().x > 0.01f)
      highest_top = std::max(highest_top, t.obj("Machine").need<platform::Sprite>().world_bounds().max.y);
  }
  ASSERT_GT(settled_at, 0);
  EXPECT_LT(settled_at, 3.6) << "the opening's cover and wait, then a short drop";
  EXPECT_LE(highest_top, 4.0f) << "the top of the machine never leaves the frame";

  t.choose("turkey");
  platform::Rect passenger = t.obj("Passenger 0").need<platform::Sprite>().world_bounds();
  platform::Vec2 token = t.obj("Token").position().xy();
  EXPECT_TRUE(passenger.contains(token)) << token.x << "," << token.y;
}

TEST(TokenCounter, TheEndIsSeenAndCelebratedBeforeTheMap) {
  Token t;
  t.open();
  for (const char* destination : {"canada", "china", "turkey"}) {
    t.choose(destination);
    t.next();
  }
  // The third passenger has gone: praise and the end card, still on the counter.
  EXPECT_EQ(t.scene(), kTokenScene);
  EXPECT_TRUE(t.engine().scene().find_any("EndCard"));
  EXPECT_TRUE(t.obj("Fantastic").need<platform::Sound>().is_playing());
  EXPECT_TRUE(t.passengers_shown().empty());
  EXPECT_EQ(t.store().get_int("Sel2"), 1);  // already: a back key now keeps it
  // Grown in, it leaves the wall clock in view.
  t.d().seconds(1.0);
  GameObject& card = t.obj("EndCard panel");
  platform::Vec2 half = card.need<platform::UiImage>().size * 0.5f, at = card.position().xy();
  platform::Vec3 scale = card.lossy_scale();
  platform::Rect shown{{at.x - half.x * scale.x, at.y - half.y * scale.y},
                       {at.x + half.x * scale.x, at.y + half.y * scale.y}};
  EXPECT_FALSE(shown.overlaps(t.obj("Clock").need<platform::Sprite>().world_bounds()));
  t.d().seconds(1.5);
  EXPECT_EQ(t.scene(), kTokenScene);
  ASSERT_TRUE(t.run_until_scene(kMapScene, 1.5));
  EXPECT_EQ(t.store().get_int("Sel2"), 1);
}
