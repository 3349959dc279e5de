// The pause menu on the security check's real scene, played with presses on what the
// player sees: it opens over a running station, closes, and its exits leave after half
// a second; "rate" leaves the game only through the parental gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "shell/gate/ParentalGate.hpp"
#include "support/Gate.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiSystem.hpp"
#include "shell/pause/Pause_Menu_Get_Name.hpp"
#include "shell/pause/Pause_Menu_New.hpp"
#include "stations/security/SecurityPlay.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// The station table supplies the scene name and the scene list its index, so the restart case
// below can expect the same number the fixture started in.
const int kSecurityScene = test_support::scene_index(station("SecurtyCheck").scene);
// Seconds the tests allow for the buttons to slide out or back; each wait adds a little, so
// positions are read after the movement has ended.
constexpr float kSlide = 0.5f;
const char* const kButtons[] = {"rate", "back", "home", "restart", "close"};

bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return platform::distance(a, b) < eps; }

// Each test, and each pass of a loop over cases, builds a fresh one, so no menu state carries
// over. The base starts the app first, which is why `play` can be initialised from `d()`.
struct Menu : test_support::GameApp {
  PlayContext play{d()};
  Menu() : GameApp(kSecurityScene) {
    // The player presses once the opening cover is gone.
    EXPECT_TRUE(d().run_until([&] { return !s().try_find("OpeningCover"); }, 5)) << log_tail();
  }
  platform::Scene& s() { return engine().scene(); }
  GameObject& obj(const char* name) { return s().find(name); }
  Pause_Menu_New& menu() { return obj("PauseBtn").need<Pause_Menu_New>(); }
  // Looked up with `find_any` because the object is expected to be inactive while the menu is
  // closed.
  bool adds_active() { return s().find_any("Adds")->active_self(); }
  // One flag per child, in child order. Comparing with a vector of five therefore checks the
  // number of children as well as their state, and every child must have a BoxCollider.
  std::vector<bool> child_colliders() {
    std::vector<bool> on;
    GameObject& button = obj("PauseBtn");
    for (size_t i = 0; i < button.child_count(); ++i)
      on.push_back(button.child(i).need<platform::BoxCollider>().enabled());
    return on;
  }
  void press(const char* name) { d().tap_object(name); }
  // Returns 0.55 s after the press, once the 0.5 s slide is over, so callers can compare end
  // positions at once.
  void open() {
    press("PauseBtn");
    d().seconds(kSlide + 0.05);
  }
  std::vector<std::string> opened() { return engine().system<platform::UrlOpener>().opened(); }
};

}  // namespace

TEST(PauseMenu, ClosedAtTheStartOnlyThePauseButtonTakesPresses) {
  Menu t;
  EXPECT_EQ(t.child_colliders(), std::vector<bool>(5, false));
  EXPECT_FALSE(t.adds_active());
  for (const char* name : kButtons) EXPECT_TRUE(near(t.obj(name).position(), t.obj("PauseBtn").position())) << name;
  // Where "restart" will be once open: nothing there yet.
  Vec3 below = t.obj("PauseBtn").transform_point({0, -0.9f, 0});
  // One second is longer than the half second an exit waits, so a press that had reached "restart"
  // would have acted by now.
  t.d().tap(below.xy());
  t.d().seconds(1);
  EXPECT_EQ(t.scene(), kSecurityScene);
  EXPECT_FALSE(t.engine().load_pending());
}

TEST(PauseMenu, OpensOverTheRunningStationWhichPlaysOnUnderIt) {
  Menu t;
  t.open();
  EXPECT_EQ(t.child_colliders(), std::vector<bool>(5, true));
  EXPECT_TRUE(t.adds_active());
  const struct {
    const char* name;
    Vec3 local;
  } ends[] = {{"rate", {0, -2.7f, 0}},
              {"back", {0, -1.8f, 0}},
              {"home", {-0.9f, 0, 0}},
              {"restart", {0, -0.9f, 0}},
              {"close", {0, -3.6f, 0}}};
  // Positions are relative to the pause button: "home" goes sideways, the other four hang below it
  // in steps of 0.9.
  for (const auto& e : ends) EXPECT_TRUE(near(t.obj(e.name).local_position(), e.local)) << e.name;
  // Every target is a finger's size, and no two overlap.
  for (const char* name : kButtons) {
    auto box = t.obj(name).need<platform::BoxCollider>().world_rect();
    EXPECT_GE(box.size().x, 0.75f) << name;
    EXPECT_GE(box.size().y, 0.75f) << name;
    for (const char* other : kButtons) {
      // Comparing pointers is enough here, since both loops walk the same array.
      if (other == name) continue;
      EXPECT_FALSE(box.overlaps(t.obj(other).need<platform::BoxCollider>().world_rect())) << name << " " << other;
    }
  }

  // Nothing stops: the child decorates the hall and sends a passenger through.
  EXPECT_EQ(t.engine().clock().time_scale(), 1.0f);
  ASSERT_TRUE(security_play::decorate(t.play, 1, 2)) << t.log_tail();
  ASSERT_TRUE(security_play::scan_passenger(t.play)) << t.log_tail();
  EXPECT_TRUE(t.adds_active());

  // Pressing the pause button again changes nothing.
  t.press("PauseBtn");
  // Waits out a whole slide: had the second press toggled the menu, "home" would be back at the
  // pause button and "Adds" inactive.
  t.d().seconds(kSlide + 0.05);
  EXPECT_TRUE(near(t.obj("home").local_position(), {-0.9f, 0, 0}));
  EXPECT_TRUE(t.adds_active());
}

TEST(PauseMenu, OverTheOpenDecorationPanelTheMenuStillClosesAndLeaves) {
  Menu t;
  // The panel goes up before the menu, so the buttons are tested with the panel's UI already on
  // screen.
  ASSERT_TRUE(security_play::open_panel(t.play, "FloorIcon")) << t.log_tail();
  t.open();
  auto& ui = t.engine().system<platform::UiSystem>();
  // A null target means no UI element would take a press at that button's point, leaving it to the
  // button's collider.
  for (const char* name : {"restart", "back", "rate", "close"})
    EXPECT_EQ(ui.target_at(platform::ui_frame::from_world(t.engine(), t.d().point_of(name))), nullptr) << name;
  t.press("close");
  // Read with no wait after the press: closing switches the colliders and "Adds" off at once, not
  // at the end of the slide.
  EXPECT_EQ(t.child_colliders(), std::vector<bool>(5, false));
  EXPECT_FALSE(t.adds_active());
}

TEST(PauseMenu, HomeGoesRightWhenTheMenuIsNotAtTheRightEdge) {
  for (bool right : {true, false}) {
    Menu t;
    // Set before opening, so the slide starts with the chosen side. Only the x of "home" depends
    // on it: -0.9 when true, 0.9 when false.
    t.menu().Right = right;
    t.open();
    EXPECT_TRUE(near(t.obj("home").local_position(), {right ? -0.9f : 0.9f, 0, 0})) << right;
    EXPECT_TRUE(near(t.obj("restart").local_position(), {0, -0.9f, 0})) << right;
    EXPECT_TRUE(near(t.obj("close").local_position(), {0, -3.6f, 0})) << right;
  }
}

TEST(PauseMenu, CloseSlidesEveryButtonBackEvenWhileItIsStillOpening) {
  // At 0.6 s the slide has ended; at 0.2 s it is two fifths of the way through its 0.5 s.
  for (float open_for : {kSlide + 0.1f, 0.2f}) {
    Menu t;
    t.press("PauseBtn");
    t.d().seconds(open_for);
    t.press("close");  // where it is now, still moving in the second case
    EXPECT_EQ(t.child_colliders(), std::vector<bool>(5, false)) << open_for;
    EXPECT_FALSE(t.adds_active()) << open_for;
    t.d().seconds(kSlide + 0.1);
    for (const char* name : kButtons)
      EXPECT_TRUE(near(t.obj(name).position(), t.obj("PauseBtn").position())) << name << " after " << open_for;
    // Closed again: the pause button opens it as before.
    t.open();
    EXPECT_TRUE(near(t.obj("close").local_position(), {0, -3.6f, 0})) << open_for;
  }
}

TEST(PauseMenu, EveryChildOfThePauseButtonHasItsColliderSwitched) {
  Menu t;
  GameObject& extra = t.s().create("sticker", &t.obj("PauseBtn"));
  // Starts disabled, so finding it enabled after opening proves the menu switched it, though it is
  // none of the five known buttons.
  extra.add<platform::BoxCollider>().set_enabled(false);
  t.open();
  EXPECT_EQ(t.child_colliders(), std::vector<bool>(6, true));
  t.press("close");
  EXPECT_EQ(t.child_colliders(), std::vector<bool>(6, false));
}

TEST(PauseMenu, HomeBackAndRestartLoadTheirSceneAfterHalfASecond) {
  const struct {
    const char* button;
    int scene;
  } exits[] = {{"home", 1}, {"back", 2}, {"restart", kSecurityScene}};
  for (const auto& e : exits) {
    Menu t;
    t.open();
    // "restart" loads the scene it is already in, so the scene number cannot show a reload; a new
    // object id can.
    const platform::ObjectId before = t.obj("PauseBtn").id();
    t.press(e.button);
    t.d().seconds(Pause_Menu_New::kExitWait - 0.05);
    EXPECT_EQ(t.obj("PauseBtn").id(), before) << e.button;
    // The window runs from 0.05 s before the exit is due to 0.05 s after. The null test comes
    // first because the new scene may have no pause button, and `obj` is only for objects that
    // exist.
    ASSERT_TRUE(
        t.d().run_until([&] { return t.s().find_any("PauseBtn") == nullptr || t.obj("PauseBtn").id() != before; }, 0.1))
        << e.button;
    EXPECT_EQ(t.scene(), e.scene) << e.button;
  }
}

TEST(PauseMenu, TwoQuickRestartsStartTwoRoutinesAndTheFirstLoadEndsBoth) {
  Menu t;
  t.open();
  const size_t routines = t.engine().scheduler().routine_count();
  t.press("restart");
  t.d().seconds(0.2);
  t.press("restart");
  // The second press adds its own routine beside the first instead of replacing it.
  EXPECT_EQ(t.engine().scheduler().routine_count(), routines + 2);
  const platform::ObjectId first = t.obj("PauseBtn").id();
  ASSERT_TRUE(t.d().run_until([&] { return t.obj("PauseBtn").id() != first; }, 0.5));
  const platform::ObjectId reloaded = t.obj("PauseBtn").id();
  // With presses at 0 and 0.2 s, the exits fall due near 0.5 and 0.7 s. This wait passes the
  // second, so a surviving routine would load again and change the id.
  t.d().seconds(1);
  EXPECT_EQ(t.scene(), kSecurityScene);
  EXPECT_EQ(t.obj("PauseBtn").id(), reloaded);  // loaded once
  EXPECT_EQ(t.child_colliders(), std::vector<bool>(5, false));
}

TEST(PauseMenu, RateOpensTheStorePageOnlyPastTheGate) {
  Menu t;
  t.app->settings().set("parental_gate", "true");
  auto& gate = *parental_gate(t.engine());
  t.open();
  t.press("rate");
  // "rate" waits as long as the other exits before it asks, so the gate is looked for only after
  // that.
  t.d().seconds(Pause_Menu_New::kExitWait + 0.05);
  ASSERT_TRUE(gate.showing());
  EXPECT_TRUE(t.opened().empty());

  // The back key closes the gate; the same hold does not leave the station.
  t.d().hold_back(true);
  // The key stays down for frames after the gate has gone, which is when the station could mistake
  // the same hold for its own exit.
  t.d().frames(3);
  EXPECT_FALSE(gate.showing());
  EXPECT_EQ(t.scene(), kSecurityScene);
  EXPECT_FALSE(t.engine().load_pending());
  t.d().hold_back(false);
  EXPECT_TRUE(t.opened().empty());

  // With the gate passed the store page opens.
  t.press("rate");
  // The menu is still open behind the closed gate, so "rate" is pressed without opening it again.
  t.d().seconds(Pause_Menu_New::kExitWait + 0.05);
  ASSERT_TRUE(gate.showing());
  ASSERT_TRUE(test_support::answer_gate(t.d(), true));
  // Exactly one address: the attempt that was cancelled added nothing.
  EXPECT_EQ(t.opened(), std::vector<std::string>{t.app->settings().get_string("store_url")});

  // A new hold of the back key leaves as the station says.
  t.d().hold_back(true);
  EXPECT_TRUE(t.run_until_scene(1, 1));
}

TEST(PauseMenu, SocialButtonLogsItsLinkThenOpensItPastTheGate) {
  Menu t;
  GameObject& fb = t.s().create("fb", &t.obj("PauseBtn"));
  fb.add<platform::BoxCollider>().size = {0.6f, 0.6f};
  fb.add<Pause_Menu_Get_Name>();
  // A free spot diagonal to the pause button, between "home" at (-0.9, 0) and "restart" at (0,
  // -0.9), so the tap meets neither.
  fb.set_local_position({-0.9f, -0.9f, 0});
  t.open();
  t.press("fb");
  const std::string link = t.app->settings().get_string("facebook_url");
  EXPECT_TRUE(t.engine().log().contains(link));
  EXPECT_EQ(t.opened(), std::vector<std::string>{link});
}
