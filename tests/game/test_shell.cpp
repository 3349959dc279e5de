// The shell played headless: loading, menu, map with its unlock display, launches and
// the back key, on the real scene files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

using test_support::GameApp;

namespace {

const int kMenu = test_support::scene_index(scenes::kMenu), kMap = test_support::scene_index(scenes::kMap);

struct Look {
  bool opaque, pressable, shiny, animated;
};

Look look(GameApp& g, const char* station) {
  platform::GameObject& o = g.engine().scene().find(station);
  return {o.need<platform::Sprite>().opacity() == 1.0f, o.need<platform::BoxCollider>().enabled(),
          o.need<platform::ShinyEffect>().enabled(), o.need<platform::Animator>().enabled()};
}

// From the start of the game to a map whose strip can be dragged.
void to_map(GameApp& g) {
  ASSERT_TRUE(g.run_until_scene(kMenu));
  g.d().frames(5);
  g.d().tap_object("Play");
  ASSERT_TRUE(g.run_until_scene(kMap));
  ASSERT_TRUE(
      g.d().run_until([&] { return g.engine().scene().find("floor").need<platform::BoxCollider>().enabled(); }, 5));
}

// Notes that its object became active (the map's Adds is gone with the map).
struct ActivationProbe : platform::Behaviour {
  bool* seen = nullptr;
  void on_enable() override { *seen = true; }
};

const char* const kStations[5] = {"SecurtyCheck", "Token", "Ticketoffice", "cafe", "SimulationTrain"};

}  // namespace

TEST(Shell, LoadingLeadsToTheMenuWhichClearsTheTokenFlagsAndStartsTheMusic) {
  GameManager::reset_for_tests();
  GameManager::Instance().IsToken = true;
  GameManager::Instance().IsTicker = true;
  GameManager::Instance().FloOr = 2;
  GameApp g(0, test_support::fresh_prefs_dir(), false);
  ASSERT_TRUE(g.run_until_scene(kMenu));
  g.d().frames(2);
  EXPECT_FALSE(GameManager::Instance().IsToken);
  EXPECT_FALSE(GameManager::Instance().IsTicker);
  EXPECT_EQ(GameManager::Instance().FloOr, 2);
  EXPECT_TRUE(g.engine().scene().find("BGS").need<platform::Sound>().is_playing());
  EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
}

// Started straight on a later scene (as the command line and the web page allow), the
// music the loading scene makes is missing: the shell plays on without it and says nothing.
TEST(Shell, StartedPastTheLoadingSceneItPlaysOnQuietlyWithoutMusic) {
  for (int first : {kMenu, kMap}) {
    SCOPED_TRACE(first);
    GameApp g(first);
    g.d().seconds(3);
    EXPECT_EQ(g.engine().scene().try_find("BGS"), nullptr);
    for (const auto& line : g.engine().log().lines()) EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
  }
}

TEST(Shell, UnlockDisplayFollowsTheKeys) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::string> lit;
    const char* animated;  // the one station whose animator runs
  };
  const std::vector<Case> cases = {
      {{}, {"SecurtyCheck"}, "SecurtyCheck"},
      {{"Sel1", "Sel2"}, {"SecurtyCheck", "Token", "Ticketoffice"}, "Ticketoffice"},
      {{"Sel3"}, {"SecurtyCheck", "cafe"}, "cafe"},
      {{"Sel1", "Sel2", "Sel3", "Sel4"},
       {"SecurtyCheck", "Token", "Ticketoffice", "cafe", "SimulationTrain"},
       "SimulationTrain"},
  };
  for (const Case& c : cases) {
    auto prefs = test_support::fresh_prefs_dir();
    {
      GameApp seed(0, prefs);
      for (auto& k : c.keys) seed.store().set_int(k, 1);
    }
    GameApp g(0, prefs);  // a restart: the keys come back from the file
    to_map(g);
    for (const char* s : kStations) {
      bool lit = std::find(c.lit.begin(), c.lit.end(), s) != c.lit.end();
      Look l = look(g, s);
      EXPECT_EQ(l.opaque, lit) << s;
      EXPECT_EQ(l.pressable, lit) << s;
      if (std::string(s) != "SecurtyCheck") {
        EXPECT_EQ(l.shiny, lit) << s;
      }
      EXPECT_EQ(l.animated, std::string(s) == c.animated) << s << " with " << c.keys.size() << " keys";
    }
  }
}

TEST(Shell, LaunchWaitsASecondAndShowsAddsExceptForTheTrain) {
  struct Case {
    const char* station;
    int scene;
    bool adds;
  };
  for (Case c : {Case{"SecurtyCheck", 3, true}, Case{"SimulationTrain", 7, false}, Case{"cafe", 6, true}}) {
    auto prefs = test_support::fresh_prefs_dir();
    {
      GameApp seed(0, prefs);
      for (const char* k : {"Sel1", "Sel2", "Sel3", "Sel4"}) seed.store().set_int(k, 1);
    }
    GameApp g(0, prefs);
    to_map(g);
    platform::Engine& e = g.engine();
    // Centre the station with a real drag on the strip, then tap it.
    float shift = -e.scene().find(c.station).position().x;
    g.d().drag({0, -3.2f}, {shift, -3.2f}, 20);
    bool adds_shown = false;
    e.scene().find_any("Adds")->add<ActivationProbe>().seen = &adds_shown;
    g.d().tap_object(c.station);
    g.d().seconds(0.95);
    EXPECT_EQ(g.scene(), kMap) << c.station;
    ASSERT_TRUE(g.run_until_scene(c.scene, 0.2)) << c.station;
    EXPECT_EQ(adds_shown, c.adds) << c.station;
  }
}

TEST(Shell, ASecondPressDuringTheWaitLosesToTheFirstLoad) {
  auto prefs = test_support::fresh_prefs_dir();
  {
    GameApp seed(0, prefs);
    seed.store().set_int("Sel1", 1);
  }
  GameApp g(0, prefs);
  to_map(g);
  g.d().tap_object("SecurtyCheck");
  g.d().seconds(0.5);
  g.d().tap_object("Token");
  ASSERT_TRUE(g.run_until_scene(3));
  g.d().seconds(2);
  EXPECT_EQ(g.scene(), 3);
}

TEST(Shell, BackPressLeavesOneScreenAndASecondOnTheMenuQuits) {
  GameApp g;
  to_map(g);
  g.d().hold_back(true);
  ASSERT_TRUE(g.run_until_scene(kMenu, 2));
  g.d().seconds(1);  // still held: the menu waits for a press of its own
  EXPECT_EQ(g.scene(), kMenu);
  EXPECT_FALSE(g.app->quit_requested());
  g.d().hold_back(false);
  g.d().frames(1);
  g.d().hold_back(true);
  ASSERT_TRUE(g.d().run_until([&] { return g.app->quit_requested(); }, 1));
}

// On a later entry the strip follows the finger from the first frame, and what the
// drag left stays: the first entry's slide-in does not play again over it.
TEST(Shell, SecondMapEntryStripFollowsARealDragAtOnce) {
  GameApp g;
  to_map(g);
  g.d().hold_back(true);
  ASSERT_TRUE(g.run_until_scene(kMenu, 2));
  g.d().hold_back(false);
  g.d().frames(2);
  g.d().tap_object("Play");
  ASSERT_TRUE(g.run_until_scene(kMap));
  g.d().frames(1);
  platform::GameObject& strip = g.engine().scene().find("floor");
  float before = strip.position().x;
  g.d().drag({0, -3.2f}, {-2.0f, -3.2f}, 10);
  float dragged = strip.position().x;
  EXPECT_NEAR(dragged, before - 2.0f, 0.05f);
  g.d().seconds(2);  // longer than the first entry's slide-in
  EXPECT_FLOAT_EQ(strip.position().x, dragged);
}

TEST(Shell, SecondMapEntryClearsAllTweensAndFreesTheStripAtOnce) {
  GameApp g;
  to_map(g);
  g.d().hold_back(true);
  ASSERT_TRUE(g.run_until_scene(kMenu, 2));
  g.d().hold_back(false);
  g.d().frames(2);
  platform::GameObject& music = g.engine().scene().find("BGS");  // persistent: lives across loads
  platform::tween::move(music, {1, 1, 0}, 100.0f);
  EXPECT_TRUE(platform::tween::is_tweening(music));
  g.d().tap_object("Play");
  ASSERT_TRUE(g.run_until_scene(kMap));
  g.d().frames(1);
  EXPECT_FALSE(platform::tween::is_tweening(music));
  EXPECT_TRUE(g.engine().scene().find("floor").need<platform::BoxCollider>().enabled());
  EXPECT_EQ(g.engine().scene().find_all_with_tag("Untagged").size() > 0, true);
  // One music object however often the menu is entered.
  int bgs = 0;
  for (auto* o : g.engine().scene().find_all_with_tag("Untagged")) bgs += o->name() == "BGS";
  EXPECT_EQ(bgs, 1);
  EXPECT_FLOAT_EQ(music.need<platform::Sound>().volume, 0.3f);
}

// A press of half a second in a station leaves that one screen (the security check for
// the menu, the token counter for the map); the screen it lands on waits for a press
// of its own, and a second press on the menu quits.
TEST(Shell, AHalfSecondBackPressInAStationLeavesExactlyOneScreen) {
  struct Case {
    const char* station;
    int scene;
    int lands_on;
  } cases[] = {{"SecurtyCheck", 3, kMenu}, {"Token", 4, kMap}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    GameApp g(c.scene);
    g.d().seconds(1);
    g.d().hold_back(true);
    g.d().seconds(0.5);
    g.d().hold_back(false);
    g.d().seconds(1);
    EXPECT_EQ(g.scene(), c.lands_on);
    EXPECT_FALSE(g.app->quit_requested());
    if (c.lands_on == kMap) {
      g.d().hold_back(true);
      ASSERT_TRUE(g.run_until_scene(kMenu, 1));
      g.d().hold_back(false);
      g.d().frames(1);
    }
    g.d().hold_back(true);
    g.d().frames(2);
    EXPECT_TRUE(g.app->quit_requested()) << "a new press on the menu quits";
  }
}

// Wherever the last finished station is, the map slides until the one to play next is
// in the frame: on the first entry of a run (keys from an earlier run) after the
// slide-in, and on every later entry.
TEST(Shell, TheMapSlidesToTheStationToPlayNext) {
  struct Case {
    int finished;  // stations finished, in order
    const char* next;
  };
  for (const Case& c : {Case{0, "SecurtyCheck"}, Case{1, "Token"}, Case{2, "Ticketoffice"}, Case{3, "cafe"},
                        Case{4, "SimulationTrain"}}) {
    SCOPED_TRACE(c.next);
    auto prefs = test_support::fresh_prefs_dir();
    {
      GameApp seed(0, prefs);
      for (int k = 1; k <= c.finished; ++k) seed.store().set_int("Sel" + std::to_string(k), 1);
    }
    GameApp g(0, prefs);
    for (bool later : {false, true}) {
      SCOPED_TRACE(later ? "later entry" : "first entry");
      if (later) {
        g.d().hold_back(true);
        ASSERT_TRUE(g.run_until_scene(kMenu, 2));
        g.d().hold_back(false);
        g.d().frames(2);
        g.d().tap_object("Play");
        ASSERT_TRUE(g.run_until_scene(kMap));
      } else {
        to_map(g);
      }
      g.d().seconds(1.5);
      EXPECT_FALSE(platform::tween::is_tweening(g.engine().scene().find("floor")));
      platform::Rect shown = g.engine().scene().find(c.next).need<platform::Sprite>().world_bounds();
      EXPECT_GE(shown.min.x, -6.0f);
      EXPECT_LE(shown.max.x, 6.0f);
    }
  }
}

TEST(Shell, TheSlideStopsUnderAFinger) {
  auto prefs = test_support::fresh_prefs_dir();
  {
    GameApp seed(0, prefs);
    for (const char* k : {"Sel1", "Sel2", "Sel3", "Sel4"}) seed.store().set_int(k, 1);
  }
  GameApp g(0, prefs);
  to_map(g);
  platform::GameObject& strip = g.engine().scene().find("floor");
  g.d().seconds(0.5);  // under way
  ASSERT_TRUE(platform::tween::is_tweening(strip));
  g.d().press({0, -3.2f});
  float held = strip.position().x;
  g.d().seconds(1.0);
  EXPECT_FLOAT_EQ(strip.position().x, held);
  EXPECT_FALSE(platform::tween::is_tweening(strip));
  g.d().release({0, -3.2f});
}
