// The feedback helpers and the drag component, on the real feedback piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "helpers/Drag.hpp"
#include "helpers/HelpersRegistry.hpp"
#include "helpers/morvek.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenPaths.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "support/TestEngine.hpp"

using morvek_namespace::morvek;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

struct Feedback : test_support::TestEngine {
  Feedback() {
    // The behaviours are registered before the scene is loaded, because the loader has to know a
    // component's type to build it from the file.
    platform::Registry registry(engine.types());
    register_helper_behaviours(registry);
    auto result =
        platform::load_scene_file(engine, std::filesystem::path(METRO_ASSET_DIR) / "scenes" / "feedback.yaml");
    EXPECT_TRUE(result.ok()) << result.report();
  }
  // Returns the names of the click sounds playing at this moment, so a caller can check both how
  // many there are and which.
  std::vector<std::string> playing_clicks() {
    std::vector<std::string> names;
    for (int n = 1; n <= 18; ++n)
      if (scene().find(morvek::click_name(n)).need<platform::Sound>().is_playing())
        names.push_back(morvek::click_name(n));
    return names;
  }
  void stop_all_sounds() {
    for (int n = 1; n <= 18; ++n) scene().find(morvek::click_name(n)).need<platform::Sound>().stop();
  }
  bool burst(const char* name) { return scene().find(name).need<platform::ParticleEmitter>().is_playing(); }
  bool sounding(const char* name) { return scene().find(name).need<platform::Sound>().is_playing(); }
};

}  // namespace

TEST(Morvek, ClickPlaysExactlyOneOfTheEighteenAndCoversThemAll) {
  Feedback f;
  std::map<std::string, int> seen;
  // 1800 calls over 18 sounds give about 100 each. With an even choice the spread is about 10, so
  // the limit of 50 below lies some five spreads under the mean and chance alone hardly ever
  // reaches it.
  for (int i = 0; i < 1800; ++i) {
    morvek::click(f.engine);
    auto names = f.playing_clicks();
    ASSERT_EQ(names.size(), 1u);
    ++seen[names.front()];
    // No frame runs in this loop, so a sound would not end by itself, and the next round would
    // find two playing.
    f.stop_all_sounds();
  }
  // A sound that was never chosen has no entry in the map, so the loop below could not notice it;
  // the size check does.
  EXPECT_EQ(seen.size(), 18u);
  for (auto& [name, count] : seen) EXPECT_GT(count, 50) << name;  // about 100 each
}

TEST(Morvek, HitBurstsWhereTheObjectWasAtTheCall) {
  Feedback f;
  GameObject& a = f.scene().create("A");
  GameObject& b = f.scene().create("B");
  a.set_position({1, 2, 0});
  b.set_position({-3, 1, 0});
  // One call passes the object and the other its name, so both forms of hit() run. The checks look
  // at the second, whose place Hit_03 must have taken.
  morvek::hit(f.engine, a);
  morvek::hit(f.engine, "B");
  // B moves after the call but before the next frame. A helper that read the position only when
  // the frame ran would put the burst at (5, 5, 0).
  b.set_position({5, 5, 0});
  f.frames(1);
  EXPECT_EQ(f.scene().find("Hit_03").position(), (Vec3{-3, 1, 0}));
  EXPECT_TRUE(f.burst("Hit_03"));
}

TEST(Morvek, CelebrationBurstsStartTheirSoundsAndEmitters) {
  Feedback f;
  // The numbers in the names do not match: particles_2 plays the sound "particles_3" and starts
  // the emitters "particles_set_2" and "last_2 (1)". The first set has to stay still until
  // particles_1 is called.
  morvek::particles_2(f.engine);
  EXPECT_TRUE(f.sounding("particles_3"));
  EXPECT_TRUE(f.burst("particles_set_2"));
  EXPECT_TRUE(f.burst("last_2 (1)"));
  EXPECT_FALSE(f.burst("particles_set_1"));
  morvek::particles_1(f.engine);
  EXPECT_TRUE(f.sounding("particle_1"));
  EXPECT_TRUE(f.burst("particles_set_1"));
}

TEST(Morvek, PraiseVoicesAndMissingObjects) {
  Feedback f;
  morvek::fantastic(f.engine);
  morvek::amazing_u(f.engine);
  EXPECT_TRUE(f.sounding("Fantastic"));
  EXPECT_TRUE(f.sounding("Amazing you did it"));
  // The object is taken out of the loaded scene and a frame runs, so the helper has to look for it
  // at the time of the call. A name it cannot find throws Missing; it is not passed over in
  // silence.
  f.scene().remove(f.scene().find("Splendid"));
  f.frames(1);
  EXPECT_THROW(morvek::splendid(f.engine), platform::Missing);
  EXPECT_THROW(morvek::col_on(f.engine, "Nobody"), platform::Missing);
}

TEST(Morvek, TogglesDriveTheirComponents) {
  Feedback f;
  GameObject& o = f.scene().create("Thing");
  o.add<platform::Sprite>();
  o.add<platform::BoxCollider>();
  o.add<platform::TapButton>();
  // The calls switch between the object and its name, so both forms are used. A collider and a
  // button are turned off through enabled(), but a sprite through its visible flag.
  morvek::col_off(f.engine, o);
  morvek::but_off(f.engine, "Thing");
  morvek::sprite_off(f.engine, o);
  morvek::layer(f.engine, o, 7);
  EXPECT_FALSE(o.need<platform::BoxCollider>().enabled());
  EXPECT_FALSE(o.need<platform::TapButton>().enabled());
  EXPECT_FALSE(o.need<platform::Sprite>().visible);
  EXPECT_EQ(o.need<platform::Sprite>().order, 7);
  morvek::col_on(f.engine, "Thing");
  EXPECT_TRUE(o.need<platform::BoxCollider>().enabled());
}

namespace {

// The scene for the drag tests: a wide strip that carries five buttons, and a separate item at (2,
// -1). The tests press, move and release through the driver, so Drag gets its input the way it
// would from a finger.
struct DragRig : test_support::TestEngine {
  GameObject& strip;
  GameObject& item;
  // The references are bound in the initializer list, which works because the base class, and with
  // it the scene, is built before the members.
  DragRig() : strip(scene().create("floor")), item(scene().create("Item1")) {
    platform::Registry registry(engine.types());
    register_helper_behaviours(registry);
    strip.add<platform::BoxCollider>().size = {21.4f, 8.0f};
    for (int i = 0; i < 5; ++i) {
      // The buttons stand at x = -8, -4, 0, 4 and 8 as children of the strip, so they travel with
      // it, and buttons_enabled() can reach them by child index.
      GameObject& s = scene().create("S" + std::to_string(i));
      s.set_parent(&strip);
      s.set_position({-8.0f + 4.0f * static_cast<float>(i), 0.3f, 0.0f});
      s.add<platform::TapButton>();
    }
    strip.add<Drag>();
    item.set_position({2, -1, 0});
    item.add<platform::Sprite>().size = {1, 1};
    item.add<Drag>();  // brings its own collider
    item.need<platform::Sprite>().order = 5;
    frames(1);
  }
  // True only when all five buttons are on. A false result therefore means that at least one is
  // off, not that they all are.
  bool buttons_enabled() {
    for (int i = 0; i < 5; ++i)
      if (!strip.child(i).need<platform::TapButton>().enabled()) return false;
    return true;
  }
};

}  // namespace

TEST(Drag, StripSlidesSidewaysWithinItsRangeAndItsButtonsComeBack) {
  DragRig r;
  // The press lands below the row of buttons at y = 0.3, on the strip itself, and at x = 0, so
  // from here on the strip's x equals the finger's until a limit stops it.
  r.driver.press({0, -3});
  EXPECT_FALSE(r.buttons_enabled());
  r.driver.move({30, 5});
  EXPECT_EQ(r.strip.position(), (Vec3{4.7f, 0, 0}));
  r.driver.move({-30, -9});
  EXPECT_EQ(r.strip.position(), (Vec3{-4.7f, 0, 0}));
  // The finger comes back from x = -30, where the strip was held at -4.7, and the strip lands
  // exactly on -1. Its place is worked out from where the press began; adding up single moves to
  // the clamped place would give a different result. The finger's y has no effect.
  r.driver.move({-1, 2});
  EXPECT_FLOAT_EQ(r.strip.position().x, -1.0f);
  EXPECT_FLOAT_EQ(r.strip.position().y, 0.0f);
  r.driver.release({-1, 2});
  EXPECT_TRUE(r.buttons_enabled());
  EXPECT_FLOAT_EQ(r.strip.position().x, -1.0f);  // stays where let go
}

TEST(Drag, AnyOtherObjectFollowsTheFingerThenGoesHomeAtDepthZero) {
  DragRig r;
  // The press is 0.2 right of and 0.1 above the item's centre, and that offset is kept during the
  // drag: with the finger at (4.2, 1.1) the item is at (4, 1), so it does not jump to centre
  // itself under the finger.
  r.driver.press({2.2f, -0.9f});
  r.driver.move({4.2f, 1.1f});
  EXPECT_NEAR(r.item.position().x, 4.0f, 1e-5);
  EXPECT_NEAR(r.item.position().y, 1.0f, 1e-5);
  EXPECT_EQ(r.item.local_scale(), (Vec3{1, 1, 1}));
  // No frame runs after the release, so the item must be home, depth included, as soon as the
  // release has been handled.
  r.driver.release({4.2f, 1.1f});
  EXPECT_EQ(r.item.position(), (Vec3{2, -1, 0}));
}

TEST(Drag, RemovedDragRunsNoPendingRelease) {
  DragRig r;
  r.driver.press({2.2f, -0.9f});
  r.driver.move({4.2f, 1.1f});
  // The component is removed in the middle of a drag. The item has to stay where the drag left it,
  // because what would send it home went with the component.
  r.item.remove(r.item.need<Drag>());
  r.driver.release({4.2f, 1.1f});
  EXPECT_NEAR(r.item.position().x, 4.0f, 1e-5);  // not sent home
}

namespace {

using Engine = platform::Engine;

// Where a tweened object is, turned and sized.
struct Look {
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
};

struct Shortcut {
  const char* name;
  std::function<void(Engine&, GameObject&)> by_object;
  std::function<void(Engine&, const std::string&)> by_name;
  // Seconds after the call at which `halfway` holds, and whether it runs for ever.
  double at;
  // The expected look at the time `at`, which need not be the middle of the movement: the shake_z
  // row is read at 1.25 s, in its second cycle.
  Look halfway;
  bool loops;
  Look end;  // once a tween that does not loop has ended
};

// It has no behaviour of its own; it is there because start_routine needs a behaviour to own the
// routine.
struct RoutineOwner : platform::Behaviour {};

struct Tweens : test_support::TestEngine {
  Tweens() {
    GameObject& path_holder = scene().create("Paths");
    // The path lists only the points to visit. The way there starts at the object's own place,
    // which fresh() sets to (0, 0, 5).
    path_holder.add<platform::TweenPaths>().paths["corner"] =
        std::make_shared<const std::vector<Vec3>>(std::vector<Vec3>{{2, 0, 5}, {2, 2, 5}});
    scene().create("Other").set_position({4, -2, 5});
  }
  // Objects start at depth 5 and not 0, so a tween that lost the depth would fail the position
  // check.
  GameObject& fresh(const std::string& name) {
    GameObject& o = scene().create(name);
    o.set_position({0, 0, 5});
    return o;
  }
  static Look look(const GameObject& o) { return {o.position(), o.rotation(), o.local_scale()}; }
};

void expect_look(const Look& got, const Look& want, const std::string& what) {
  EXPECT_LT(platform::distance(got.position, want.position), 1e-3f) << what;
  EXPECT_NEAR(got.rotation, want.rotation, 1e-2f) << what;
  EXPECT_LT(platform::distance(got.scale, want.scale), 1e-3f) << what;
}

}  // namespace

TEST(MorvekTweens, EveryShortcutByObjectAndByNameBuildsItsTable) {
  using M = morvek;
  // Tweens that end are linear, so the look at half time is the mean of start and end: scale(2, 3)
  // from 1 gives 1.5 and 2 after 0.5 s. Rows that loop leave their end empty, since the loop below
  // does not read it.
  const Shortcut cases[] = {
      {"move",
       [](Engine& e, GameObject& o) { M::move(e, o, 4, 2, 1); },
       [](Engine& e, const std::string& n) { M::move(e, n, 4, 2, 1); },
       0.5,
       {{2, 1, 5}},
       false,
       {{4, 2, 5}}},
      {"move_x",
       [](Engine& e, GameObject& o) { M::move_x(e, o, 4, 1); },
       [](Engine& e, const std::string& n) { M::move_x(e, n, 4, 1); },
       0.5,
       {{2, 0, 5}},
       false,
       {{4, 0, 5}}},
      {"move_y",
       [](Engine& e, GameObject& o) { M::move_y(e, o, 2, 1); },
       [](Engine& e, const std::string& n) { M::move_y(e, n, 2, 1); },
       0.5,
       {{0, 1, 5}},
       false,
       {{0, 2, 5}}},
      {"rotate",
       [](Engine& e, GameObject& o) { M::rotate(e, o, 90, 1); },
       [](Engine& e, const std::string& n) { M::rotate(e, n, 90, 1); },
       0.5,
       {{0, 0, 5}, 45},
       false,
       {{0, 0, 5}, 90}},
      // 700 degrees a second: a whole turn takes 0.514 s.
      {"rotate_by",
       [](Engine& e, GameObject& o) { M::rotate_by(e, o, 1); },
       [](Engine& e, const std::string& n) { M::rotate_by(e, n, 1); },
       0.25,
       {{0, 0, 5}, 175},
       true,
       {}},
      {"scale",
       [](Engine& e, GameObject& o) { M::scale(e, o, 2, 3, 1); },
       [](Engine& e, const std::string& n) { M::scale(e, n, 2, 3, 1); },
       0.5,
       {{0, 0, 5}, 0, {1.5f, 2, 1}},
       false,
       {{0, 0, 5}, 0, {2, 3, 1}}},
      {"scale_y",
       [](Engine& e, GameObject& o) { M::scale_y(e, o, 3, 1); },
       [](Engine& e, const std::string& n) { M::scale_y(e, n, 3, 1); },
       0.5,
       {{0, 0, 5}, 0, {1, 2, 1}},
       false,
       {{0, 0, 5}, 0, {1, 3, 1}}},
      // Turns about x and y leave a flat object as it is, for ever.
      {"shake",
       [](Engine& e, GameObject& o) { M::shake(e, o, 30, 40, 1); },
       [](Engine& e, const std::string& n) { M::shake(e, n, 30, 40, 1); },
       0.5,
       {{0, 0, 5}},
       true,
       {}},
      {"shake_x",
       [](Engine& e, GameObject& o) { M::shake_x(e, o, 30, 1); },
       [](Engine& e, const std::string& n) { M::shake_x(e, n, 30, 1); },
       0.5,
       {{0, 0, 5}},
       true,
       {}},
      {"shake_y",
       [](Engine& e, GameObject& o) { M::shake_y(e, o, 30, 1); },
       [](Engine& e, const std::string& n) { M::shake_y(e, n, 30, 1); },
       0.5,
       {{0, 0, 5}},
       true,
       {}},
      // Turning again from the start: a quarter into the second cycle.
      {"shake_z",
       [](Engine& e, GameObject& o) { M::shake_z(e, o, 80, 1); },
       [](Engine& e, const std::string& n) { M::shake_z(e, n, 80, 1); },
       1.25,
       {{0, 0, 5}, 20},
       true,
       {}},
      // Halfway down to 0.8, then back up, for ever.
      {"pop_up",
       [](Engine& e, GameObject& o) { M::pop_up(e, o); },
       [](Engine& e, const std::string& n) { M::pop_up(e, n); },
       0.25,
       {{0, 0, 5}, 0, {0.9f, 0.9f, 1}},
       true,
       {}},
      {"pop_up, on its way back",
       [](Engine& e, GameObject& o) { M::pop_up(e, o); },
       [](Engine& e, const std::string& n) { M::pop_up(e, n); },
       0.75,
       {{0, 0, 5}, 0, {0.9f, 0.9f, 1}},
       true,
       {}},
      {"pop_Stop",
       [](Engine& e, GameObject& o) {
         // The object starts at half size so that the return to full size can be seen. Being at
         // 0.75 after 0.05 s means that the whole way takes 0.1 s.
         o.set_local_scale({0.5f, 0.5f, 1});
         M::pop_Stop(e, o);
       },
       [](Engine& e, const std::string& n) {
         // This form gets only the name, so it has to find the object before it can set the
         // starting size.
         e.scene().find(n).set_local_scale({0.5f, 0.5f, 1});
         M::pop_Stop(e, n);
       },
       0.05,
       {{0, 0, 5}, 0, {0.75f, 0.75f, 1}},
       false,
       {{0, 0, 5}}},
      // Along (0, 0) -> (2, 0) -> (2, 2): halfway is the corner.
      {"move_path",
       [](Engine& e, GameObject& o) { M::move_path(e, o, "corner", 1); },
       [](Engine& e, const std::string& n) { M::move_path(e, n, "corner", 1); },
       0.5,
       {{2, 0, 5}},
       false,
       {{2, 2, 5}}},
      {"move_to",
       [](Engine& e, GameObject& o) { M::move_to(e, o, e.scene().find("Other"), 1); },
       [](Engine& e, const std::string& n) { M::move_to(e, n, "Other", 1); },
       0.5,
       {{2, -1, 5}},
       false,
       {{4, -2, 5}}},
  };
  for (const Shortcut& c : cases) {
    for (bool by_name : {false, true}) {
      // Each row and each form of call gets a new engine, so no tween of an earlier case can move
      // the target or count as still running.
      Tweens t;
      const std::string what = std::string(c.name) + (by_name ? " by name" : " by object");
      GameObject& o = t.fresh("Target");
      if (by_name) {
        c.by_name(t.engine, "Target");
      } else {
        c.by_object(t.engine, o);
      }
      t.driver.seconds(c.at);
      expect_look(Tweens::look(o), c.halfway, what);
      // Five more seconds is longer than any tween in the table that ends, so one still running
      // now must be a loop.
      t.driver.seconds(5);
      EXPECT_EQ(platform::tween::is_tweening(o), c.loops) << what;
      if (!c.loops) expect_look(Tweens::look(o), c.end, what + " at the end");
    }
  }
}

TEST(MorvekTweens, RotateByAFractionTurnsThatFarThenJumpsBack) {
  // At 700 degrees a second, half a turn is 180 degrees in 0.257 s and a whole one 360 degrees in
  // 0.514 s.
  for (float turns : {0.5f, 1.0f}) {
    Tweens t;
    GameObject& o = t.fresh("Spinner");
    morvek::rotate_by(t.engine, o, turns);
    float highest = 0, previous = 0;
    int jumps_back = 0;
    for (int i = 0; i < 60; ++i) {
      t.frames(1);
      float now = o.rotation();
      highest = std::max(highest, now);
      // A fall of more than one degree between two frames counts as the start of a new cycle; the
      // margin keeps rounding from being counted. In one second 3.9 half-turn cycles fit, which
      // makes 3 jumps, or 1.9 whole ones, which makes 1.
      if (now < previous - 1) ++jumps_back;
      previous = now;
    }
    EXPECT_LE(highest, 360 * turns + 1e-3f) << turns;
    EXPECT_GT(highest, 360 * turns - 12) << turns;  // within a frame of the end (700 / 60)
    // One second of cycles of 0.257 s or 0.514 s.
    EXPECT_EQ(jumps_back, turns < 1 ? 3 : 1) << turns;
  }
}

TEST(MorvekTweens, MoveToReadsTheOtherPositionOnce) {
  Tweens t;
  GameObject& o = t.fresh("Mover");
  morvek::move_to(t.engine, "Mover", "Other", 1);
  // The target moves after the call and before the first frame. The mover must still arrive at (4,
  // -2, 5), the place read during the call.
  t.scene().find("Other").set_position({-4, 3, 0});
  t.driver.seconds(1.1);
  EXPECT_EQ(o.position(), (Vec3{4, -2, 5}));
}

TEST(MorvekTweens, AMissingNameOrPathEndsTheCallWithoutATween) {
  Tweens t;
  GameObject& o = t.fresh("Here");
  auto& tweens = t.engine.system<platform::TweenSystem>();
  // In the third call the mover exists and only the target is missing, so move_to must find both
  // before it starts a tween. The fourth has them the other way round.
  const std::function<void()> calls[] = {
      [&] { morvek::move(t.engine, "Nobody", 1, 1, 1); },
      [&] { morvek::pop_up(t.engine, "Nobody"); },
      [&] { morvek::move_to(t.engine, "Here", "Nobody", 1); },
      [&] { morvek::move_to(t.engine, "Nobody", "Here", 1); },
      [&] { morvek::move_path(t.engine, o, "no such path", 1); },
  };
  // Each call runs through the engine's guard, so one that throws does not end the test before the
  // others have had their turn.
  for (const auto& call : calls) t.engine.guard(nullptr, "shortcut", call);
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_EQ(o.position(), (Vec3{0, 0, 5}));
}

TEST(MorvekTweens, CallOutSpringsUpToOneThenToFour) {
  Tweens t;
  GameObject& o = t.fresh("Sign");
  GameObject& owner = t.scene().create("Owner");
  auto& b = owner.add<RoutineOwner>();
  t.engine.start_routine(b, morvek::call_out_fun(o));
  // The checks fall at 1.05 s, 1.85 s and 3.05 s after the start: the first spring has come to
  // rest at 1, the wait of 2 s is nearly over, and the second spring has reached 4.
  t.driver.seconds(1.05);
  EXPECT_NEAR(o.position().y, 1, 1e-3f);
  t.driver.seconds(0.8);  // resting until the wait of 2 s ends
  EXPECT_NEAR(o.position().y, 1, 1e-3f);
  t.driver.seconds(1.2);
  EXPECT_NEAR(o.position().y, 4, 1e-3f);
  EXPECT_EQ(o.position().x, 0);

  // Gone during the wait: the routine ends without a second tween.
  GameObject& gone = t.fresh("Gone");
  // The owner is the same and still alive, so only the loss of the target can end this routine.
  t.engine.start_routine(b, morvek::call_out_fun(gone));
  t.driver.seconds(0.5);
  t.scene().remove(gone);
  // This runs to 2.5 s after the start, past the point at which the second tween would have begun.
  t.driver.seconds(2);
  EXPECT_EQ(t.engine.system<platform::TweenSystem>().count(), 0u);
}
