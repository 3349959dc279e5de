// The map's two-finger zoom with simulated touches, the security check's springing
// scanner screen and the scanned bags' ticks, on their real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteMask.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/camera/Zoooom.hpp"
#include "shell/small/Test.hpp"
#include "stations/security/SecurityPlay.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

const int kMapScene = test_support::scene_index(scenes::kMap);
const int kSecurityScene = test_support::scene_index(station("SecurtyCheck").scene);

// The constructor runs one frame in the map scene before a test touches the camera; the fixture
// then reaches Zoooom through the main camera's own object.
struct Map : test_support::GameApp {
  Map() : GameApp(kMapScene) { d().frames(1); }
  platform::Camera& camera() { return *platform::Camera::main(engine()); }
  Zoooom& zoom() { return camera().object().need<Zoooom>(); }
  platform::InputSystem& input() { return engine().system<platform::InputSystem>(); }
  Vec2 world(Vec2 px) { return camera().screen_to_world(px.x, px.y); }
  // Fingers land at from, stay a frame, move to to in one frame, and lift.
  float gesture(float start_zoom, const std::vector<Vec2>& from, const std::vector<Vec2>& to) {
    // The zoom has to be set first, because world() converts pixels through the camera and the
    // world points sent with the touches depend on it.
    camera().set_zoom(start_zoom);
    for (size_t f = 0; f < from.size(); ++f) input().pointer_down(static_cast<int>(f), world(from[f]), from[f]);
    d().frames(1);
    // The moves of all fingers go in before the one frame that follows, so they are seen together
    // as a single step rather than as one finger after the other.
    for (size_t f = 0; f < to.size(); ++f) input().pointer_move(static_cast<int>(f), world(to[f]), to[f]);
    d().frames(1);
    // Read while the fingers are still down, so the result belongs to the frame of the move and
    // not to the one after the lift.
    float after = camera().zoom();
    for (size_t f = 0; f < to.size(); ++f) input().pointer_up(static_cast<int>(f), world(to[f]), to[f]);
    d().frames(1);
    return after;
  }
};

}  // namespace

TEST(Zoooom, TwoFingersZoomTheMapByATenthPerPixelWithinOneToThree) {
  const struct {
    const char* gesture;
    float start;
    std::vector<Vec2> from, to;
    float zoom;
  } cases[] = {
      // 2 px each way: 4 px of relative movement.
      {"pinch in magnifies", 1.0f, {{400, 600}, {800, 600}}, {{402, 600}, {798, 600}}, 1.4f},
      {"spread out shrinks", 2.0f, {{400, 600}, {800, 600}}, {{398, 600}, {802, 600}}, 1.6f},
      {"pinch in stops at 3", 2.9f, {{400, 600}, {800, 600}}, {{420, 600}, {780, 600}}, 3.0f},
      {"spread out stops at 1", 1.2f, {{400, 600}, {800, 600}}, {{380, 600}, {820, 600}}, 1.0f},
      {"parallel moves cancel", 2.0f, {{400, 600}, {800, 600}}, {{405, 603}, {805, 603}}, 2.0f},
      // Both on a circle of radius 100 about (600, 500), opposite each other.
      {"a turn along a circle", 2.0f, {{700, 500}, {500, 500}}, {{680, 560}, {520, 440}}, 2.0f},
      {"one finger: only the clamp", 5.0f, {{400, 600}}, {{450, 600}}, 3.0f},
      {"three fingers: only the clamp",
       0.5f,
       {{400, 600}, {800, 600}, {600, 400}},
       {{420, 600}, {780, 600}, {600, 420}},
       1.0f},
  };
  for (const auto& c : cases) {
    // A new app for each case keeps the touch positions and zoom of one gesture out of the next.
    Map t;
    EXPECT_NEAR(t.gesture(c.start, c.from, c.to), c.zoom, 1e-4f) << c.gesture;
    if (std::string(c.gesture) == "a turn along a circle") {
      // A step was measured (|(-40, 120)| x 0.1) but neither test passed.
      EXPECT_NEAR(t.zoom().zoomModifier, 12.649f, 1e-3f);
      // The fingers are 200 px apart before the turn, and (160, 120) apart after it, which is
      // again 200. Neither distance is larger, so the measured step is not applied in either
      // direction.
      EXPECT_EQ(t.zoom().touchesPrevPosDifference, t.zoom().touchesCurPosDifference);
    }
  }
}

TEST(Zoooom, SetsTheAspectAndPullsAZoomSetElsewhereBackNextFrame) {
  Map t;
  EXPECT_EQ(t.camera().aspect(), 1.5f);
  for (float outside : {0.2f, 7.0f}) {
    // No touch is involved here: 0.2 has to come back as 1 and 7 as 3 from the clamp alone, after
    // a single frame.
    t.camera().set_zoom(outside);
    t.d().frames(1);
    EXPECT_EQ(t.camera().zoom(), std::clamp(outside, 1.0f, 3.0f));
  }
}

namespace {

// The base class is built before the members, so d() is ready when play takes it. screen() uses
// find_any because the tests also read the screen while it is hidden; showing() relies on try_find
// giving null for a hidden object.
struct Security : test_support::GameApp {
  PlayContext play{d()};
  Security() : GameApp(kSecurityScene) {}
  GameObject& screen() { return *engine().scene().find_any("Screen"); }
  bool showing() { return engine().scene().try_find("Screen") != nullptr; }
  // The button may be missing from the active scene, so the null check has to come before its
  // TapButton is read.
  bool scanner_ready() {
    GameObject* b = engine().scene().try_find("ScannerButton");
    return b && b->need<platform::TapButton>().enabled();
  }
};

}  // namespace

TEST(ItemInSpring, TheScannerScreenSpringsUpEachTimeItIsShownAndDropsBackWhenHidden) {
  Security t;
  // Taken before the first passenger, while the screen has not yet sprung up, as the place it must
  // return to.
  const Vec3 rest = t.screen().position();
  const Vec3 place{3.9f, -1.2f, 0};
  ASSERT_TRUE(security_play::decorate(t.play, 0, 0)) << t.log_tail();
  // The second round shows that the spring starts again after a hide, from the dropped position,
  // and does not work just once.
  for (int passenger = 0; passenger < 2; ++passenger) {
    ASSERT_TRUE(t.d().run_until([&] { return t.scanner_ready(); }, 20)) << passenger << t.log_tail();
    t.d().tap_object("ScannerButton");
    ASSERT_TRUE(t.showing()) << passenger;
    float highest = t.screen().position().y;
    // The peak is sampled frame by frame because the overshoot is gone once the spring settles:
    // the highest y must pass -1.2 by more than 0.02, yet after 40 frames the screen must lie
    // within 0.001 of its place.
    for (int i = 0; i < 40; ++i) {
      t.d().frames(1);
      highest = std::max(highest, t.screen().position().y);
    }
    EXPECT_GT(highest, place.y + 0.02f) << "overshoots, passenger " << passenger;
    EXPECT_LT(platform::distance(t.screen().position(), place), 1e-3f) << passenger;
    ASSERT_TRUE(t.d().run_until([&] { return !t.showing(); }, 20)) << passenger;
    EXPECT_EQ(t.screen().position(), (Vec3{rest.x, rest.y, 0})) << passenger;
  }
}

TEST(ItemInSpring, HidingMidSpringPutsItBackButTheMoveRunsOn) {
  Security t;
  ASSERT_TRUE(security_play::decorate(t.play, 0, 0)) << t.log_tail();
  GameObject& screen = t.screen();
  // The odd z of 0.7 makes the reset visible: hiding restores x and y as they were when shown, but
  // z becomes 0.
  screen.set_position({3.9f, -1.9f, 0.7f});
  screen.set_active(true);
  t.d().seconds(0.2);
  screen.set_active(false);
  EXPECT_EQ(screen.position(), (Vec3{3.9f, -1.9f, 0}));
  // Hiding does not cancel the tween, so although the position was just put back to y -1.9, the
  // remaining time still carries the screen to y -1.2.
  EXPECT_TRUE(platform::tween::is_tweening(screen));
  t.d().seconds(0.5);
  EXPECT_LT(platform::distance(screen.position(), {3.9f, -1.2f, 0}), 1e-3f);
}

// The mask is on while the gate's x is not greater than the window's, which is 1. Their differing
// y plays no part. The repeated 1.0 at the end checks that the mask comes on again after being
// off.
TEST(TestMask, MaskOnWhileTheTargetIsLevelOrToTheLeft) {
  test_support::GameApp t(kSecurityScene);
  const std::string scene = R"(version: 1
objects:
  - name: MaskGate
    position: [1, 0]
  - name: MaskWindow
    position: [1, 2]
    components:
      - Sprite: {image: art/dot, size: [1, 1]}
      - SpriteMask: {}
      - Test: {target: MaskGate}
)";
  auto result = platform::load_scene_text(t.engine(), scene, "mask.yaml");
  ASSERT_TRUE(result.ok()) << result.report();
  GameObject& gate = t.engine().scene().find("MaskGate");
  const platform::SpriteMask& mask = t.engine().scene().find("MaskWindow").need<platform::SpriteMask>();
  const struct {
    float x;
    bool on;
  } cases[] = {{1.0f, true}, {1.01f, false}, {0.5f, true}, {-3, true}, {4, false}, {1.0f, true}};
  for (const auto& c : cases) {
    gate.set_position({c.x, 0, 0});
    t.d().frames(1);
    EXPECT_EQ(mask.enabled(), c.on) << c.x;
  }
}

TEST(TestMask, AClearBagWearsItsTickOnceItPassedTheScannersMiddle) {
  Security t;
  ASSERT_TRUE(security_play::decorate(t.play, 0, 0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(security_play::scan_passenger(t.play)) << t.log_tail();
  ASSERT_TRUE(t.d().run_until([&] { return t.engine().scene().try_find("Bag1") != nullptr; }, 3));
  GameObject& bag = t.engine().scene().find("Bag1");
  const platform::SpriteMask& mask = bag.need<platform::SpriteMask>();
  t.d().frames(1);
  // A precondition for the next check: the bag must still be left of x 0, or a mask that is off
  // would prove nothing.
  ASSERT_LT(bag.position().x, 0);
  EXPECT_FALSE(mask.enabled());
  ASSERT_TRUE(security_play::scan_bag(t.play));
  ASSERT_TRUE(t.d().run_until([&] { return bag.position().x > 0.5f; }, 8));
  EXPECT_TRUE(mask.enabled());
}
