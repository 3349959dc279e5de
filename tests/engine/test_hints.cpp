// The hint service: the hand comes after a quiet spell and goes at a touch, points only
// at a move a press can reach inside the design frame, says the control's cue, and a
// wrong move brings it at once. arm() switches a control's trio and tells the service.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/hint/HintCue.hpp"
#include "platform/hint/HintSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Puts small controls in a scene, arms moves on them through the hint functions, lets driver time
// pass and then asks the service what it shows, says or paints. Waits are built from the service's
// own cue constants with a small margin either side, so retuning a constant moves the tests with
// it. A touch restarts the quiet spell, so the place of a tap among the waits matters. Tests that
// loop over cases share one engine, and so clear the scene at the start of a pass and disarm at
// its end.
struct Hints : ::testing::Test {
  test_support::TestEngine t;
  // Bound from the engine above, so it has to stay declared after it: members are initialised in
  // declaration order.
  HintSystem& hints = t.engine.system<HintSystem>();

  // A 1 x 1 world control with a tap button at (x, y).
  GameObject& control(const std::string& name, float x, float y, int order = 10) {
    // The order decides which of two overlapping controls takes the press. The default of 10
    // leaves room for a cover at 50 to be put on top.
    GameObject& o = t.scene().create(name);
    o.set_position({x, y, 0});
    auto& s = o.add<Sprite>();
    s.size = {1, 1};
    s.order = order;
    o.add<BoxCollider>();
    o.add<TapButton>();
    return o;
  }
  void seconds(double s) { t.driver.seconds(s); }
  // Gives an empty string while the scene has no voice object, so a missing cue fails the
  // comparison instead of ending the test with an error.
  std::string said() {
    GameObject* v = t.scene().try_find("hint voice");
    // Clips of this test are no files, so they end at once: the clip asked for is what counts.
    return v ? v->need<Sound>().clip : "";
  }
  // Paints into an empty list of its own, so the items returned are the service's alone, without
  // the scene's sprites or UI.
  std::vector<DrawItem> painted() {
    DrawList list;
    hints.paint(list);
    return list.ui;
  }
};

}  // namespace

TEST_F(Hints, TheHandComesAfterAQuietSpellGoesAtATouchAndGrowsStrongerLater) {
  GameObject& button = control("button", 2, 1);
  hint::arm_tap(button);
  seconds(HintSystem::kFirstCue - 0.2);
  EXPECT_FALSE(hints.shown());
  // The total is now the first cue plus 0.1 s, just past the threshold that the check before
  // stayed 0.2 s short of.
  seconds(0.3);
  ASSERT_TRUE(hints.shown());
  EXPECT_EQ(hints.shown()->kind, HintMove::Kind::Tap);
  EXPECT_FLOAT_EQ(hints.shown()->from.x, 2);
  EXPECT_EQ(hints.shown()->stage, 1);
  // A touch anywhere, even on nothing, ends it; the spell starts again.
  t.driver.tap({-5, -3});
  EXPECT_FALSE(hints.shown());
  seconds(HintSystem::kFirstCue - 0.2);
  EXPECT_FALSE(hints.shown());
  // Counted from the touch, this adds up to the second cue plus 0.2 s. Stage 2 therefore follows
  // from the length of the current quiet spell, not from how often the hand has been shown.
  seconds(HintSystem::kSecondCue - HintSystem::kFirstCue + 0.4);
  ASSERT_TRUE(hints.shown());
  EXPECT_EQ(hints.shown()->stage, 2);
  hint::disarm(button);
  // Disarming takes effect on the next frame, with no touch needed.
  t.driver.frame();
  EXPECT_FALSE(hints.shown());
}

TEST_F(Hints, PointsOnlyAtAMoveAPressCanReach) {
  struct Case {
    const char* name;
    // Runs after the control is armed, so the service has to judge reach from the scene as it is
    // later, not as it was at arming.
    std::function<void(Hints&, GameObject&)> spoil;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"reachable", [](Hints&, GameObject&) {}, true},
      {"parked beyond the frame",
       [](Hints&, GameObject& o) {
         // The frame ends at x = 6 and the control is 1 wide, so it spans 5.9 to 6.9. A sliver is
         // still in view, but the centre is outside and that rules the move out.
         o.set_position({6.4f, 0, 0});
       },
       false},
      {"covered by a collider drawn above", [](Hints& h, GameObject&) { h.control("cover", 0, 0, 50); }, false},
      {"covered by a UI button",
       [](Hints& h, GameObject&) {
         // The panel is left at its default place and is 3 x 3, larger than the control under it.
         // UI takes a press before colliders do, whatever their sorting order.
         GameObject& ui = h.t.scene().create("panel");
         ui.add<UiImage>().size = {3, 3};
         ui.add<UiButton>();
       },
       false},
      {"its button switched off", [](Hints&, GameObject& o) { o.need<TapButton>().set_enabled(false); }, false},
      {"inactive", [](Hints&, GameObject& o) { o.set_active(false); }, false},
      {"shrunk to nothing",
       [](Hints&, GameObject& o) {
         o.set_local_scale({0, 0, 1});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.scene().clear_all();
    GameObject& button = control("button", 0, 0);
    hint::arm_tap(button);
    c.spoil(*this, button);
    // Waits past both cues, so a hand that is still absent was refused and is not merely late.
    seconds(HintSystem::kSecondCue + 1);
    EXPECT_EQ(hints.shown().has_value(), c.shown);
    hint::disarm_all(button);
  }
}

TEST_F(Hints, ADragShowsTheItemGoingToItsTargetAndTheFirstReachableMoveWins) {
  GameObject& hidden = control("hidden", 0, 0);
  // Armed first but unreachable, so the service has to pass over it to the drag instead of
  // stopping at the first entry.
  hidden.need<TapButton>().set_enabled(false);
  GameObject& item = control("item", -3, -2);
  // A drag needs no tap button on its item; the collider stays.
  item.remove(item.need<TapButton>());
  GameObject& target = t.scene().create("target");
  target.set_position({3, 2, 0});
  hint::arm_tap(hidden);
  hint::arm_drag(item, target);
  seconds(HintSystem::kFirstCue + 0.1);
  ASSERT_TRUE(hints.shown());
  EXPECT_EQ(hints.shown()->kind, HintMove::Kind::Drag);
  EXPECT_FLOAT_EQ(hints.shown()->from.x, -3);
  EXPECT_FLOAT_EQ(hints.shown()->to.x, 3);
  // A target beyond the frame is no move to show.
  target.set_position({8, 2, 0});
  // One frame is enough, so a move already on show is checked again as the scene changes. The tap
  // armed before it is still unreachable and cannot take its place.
  t.driver.frame();
  EXPECT_FALSE(hints.shown());
}

TEST_F(Hints, TheHandIsDrawnInsideTheDesignFrameWhereverItPoints) {
  const std::vector<Vec2> spots = {{5.7f, 3.7f}, {-5.7f, -3.7f}, {5.7f, -3.7f}, {-5.7f, 3.7f}, {0, -3.8f}, {0, 0}};
  for (Vec2 at : spots) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    t.scene().clear_all();
    GameObject& button = control("button", at.x, at.y);
    // At 0.3 scale a control at x = 5.7 reaches only to 5.85, so it lies inside the frame while a
    // hand drawn beside it could easily stick out.
    button.set_local_scale({0.3f, 0.3f, 1});
    hint::arm_tap(button);
    // Each wait adds to the last: three samples early in the first showing, then one beyond the
    // second cue, so different moments of the hand's motion are measured.
    for (double s : {HintSystem::kFirstCue + 0.1, 0.3, 0.3, HintSystem::kSecondCue}) {
      seconds(s);
      std::vector<DrawItem> items = painted();
      // Without this an absent hand would pass, as the loop below would have nothing to check.
      ASSERT_FALSE(items.empty());
      for (const DrawItem& d : items) {
        // Centre less half the size is the item's edge. The frame is 12 x 8 about the origin, and
        // 1e-4 allows for float rounding.
        EXPECT_GE(d.center.x - d.size.x / 2, -6.0f - 1e-4f);
        EXPECT_LE(d.center.x + d.size.x / 2, 6.0f + 1e-4f);
        EXPECT_GE(d.center.y - d.size.y / 2, -4.0f - 1e-4f);
        EXPECT_LE(d.center.y + d.size.y / 2, 4.0f + 1e-4f);
      }
    }
    hint::disarm_all(button);
  }
}

TEST_F(Hints, SaysTheCueOfTheControlOrTheNearestParentAndTheStrongerOneLater) {
  GameObject& panel = t.scene().create("panel");
  auto& cue = panel.add<HintCue>();
  cue.say = "cue_one";
  cue.say_again = "cue_two";
  GameObject& button = control("button", 1, 1);
  // The button has no cue of its own, so the one on its parent must be found.
  button.set_parent(&panel);
  hint::arm_tap(button);
  seconds(HintSystem::kFirstCue + 0.1);
  EXPECT_EQ(said(), "cue_one");
  seconds(HintSystem::kSecondCue - HintSystem::kFirstCue);
  EXPECT_EQ(said(), "cue_two");
}

TEST_F(Hints, AWrongMoveWobblesTheThingBackToRestAndBringsTheHandAtOnce) {
  GameObject& right = control("right", 3, 0);
  GameObject& wrong = control("wrong", -3, 0);
  // A rest angle other than zero shows that the wobble returns to where the thing was, not to 0.
  wrong.set_local_rotation(10);
  hint::arm_tap(right);
  t.driver.tap(hints.point_of(wrong));
  hint::not_this_one(wrong);
  // The tap alone would only restart the quiet spell. The hand after a single frame is due to the
  // wrong-move call, and it points at the armed control at x = 3, not the one touched.
  t.driver.frame();
  ASSERT_TRUE(hints.shown());
  EXPECT_FLOAT_EQ(hints.shown()->from.x, 3);
  EXPECT_TRUE(t.scene().find("hint nudge").need<Sound>().is_playing());
  EXPECT_NE(wrong.local_rotation(), 10);
  seconds(HintSystem::kWobble + 0.1);
  EXPECT_FLOAT_EQ(wrong.local_rotation(), 10);
}

TEST_F(Hints, ArmSwitchesTheControlsTrioAndTellsTheService) {
  GameObject& c = control("lever", 0, 0);
  c.need<TapButton>().set_enabled(false);
  auto& a = c.add<Animator>();
  a.set_enabled(false);
  auto& s = c.add<ShinyEffect>();
  s.set_enabled(false);
  arm(c, true);
  // Joined with "and" here and with "or" below, so one part left unswitched fails either way.
  EXPECT_TRUE(c.need<TapButton>().enabled() && a.enabled() && s.enabled());
  EXPECT_TRUE(hints.armed(c));
  arm(c, false);
  EXPECT_FALSE(c.need<TapButton>().enabled() || a.enabled() || s.enabled());
  EXPECT_FALSE(hints.armed(c));
}

TEST_F(Hints, FollowingTheHandBringsTheNextStepOfTheSameKindSooner) {
  struct Case {
    const char* name;
    bool same_cue;
    bool tap_on_the_hand;
    double waits;
  };
  const std::vector<Case> cases = {
      {"followed, the next step alike", true, true, HintSystem::kFollowedCue},
      {"followed, a step of another kind", false, true, HintSystem::kFirstCue},
      {"touched elsewhere", true, false, HintSystem::kFirstCue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.scene().clear_all();
    GameObject& keys = t.scene().create("keys");
    keys.add<HintCue>().say = "cue_key";
    GameObject& first = control("first", -2, 0);
    first.set_parent(&keys);
    GameObject& second = control("second", 2, 0);
    if (c.same_cue) second.set_parent(&keys);
    hint::arm_tap(first);
    // The hand must be up over the first control before the step changes, or there would be
    // nothing to follow.
    seconds(HintSystem::kFirstCue + 0.1);
    ASSERT_TRUE(hints.shown());
    hint::disarm(first);
    hint::arm_tap(second);
    // The first control spans x from -2.5 to -1.5, so the tap at -2 lands on the spot the hand
    // pointed at, and the one at (-4, -3) misses it.
    t.driver.tap(c.tap_on_the_hand ? Vec2{-2, 0} : Vec2{-4, -3});
    // Brackets the expected wait: nothing at 0.1 s before it, the hand at 0.1 s after.
    seconds(c.waits - 0.1);
    EXPECT_FALSE(hints.shown());
    seconds(0.2);
    EXPECT_TRUE(hints.shown());
    hint::disarm_all(keys);
  }
}
