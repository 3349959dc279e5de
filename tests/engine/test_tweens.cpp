// Tweens: exact end values and timing at the fixed step, kill, delays, removed targets,
// faults in callbacks, easing curves, preset sets from scene files, table tweens.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Sprite.hpp"
#include "platform/tween/PresetTweens.hpp"
#include "platform/tween/TableTween.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "support/TestEngine.hpp"

using namespace platform;
using tween::Ease;

namespace {

// gtest builds a fresh fixture for each test, so the counter starts at 0 and "Box" is the one
// object present beforehand. TestEngine advances time by whole frames, and the tests below count
// 60 of them as one second: a 0.5 second tween must end on frame 30, not on 29 or 31.
struct Tweens : ::testing::Test {
  test_support::TestEngine t;
  // Declared after t because its initializer needs the engine's scene. It is a plain reference
  // into the scene, so a test that removes the object or loads another scene must not read it
  // afterwards.
  GameObject& box = t.scene().create("Box");
  int completed = 0;
  // The callback holds the fixture pointer, so several tweens can add to the same counter and a
  // test tells by the total how many of them completed.
  std::function<void()> count_completion() {
    return [this] { ++completed; };
  }
  // Counts tweens across the whole engine, unlike is_tweening, which asks about one object. A
  // count of 0 therefore also shows that removed objects left nothing behind.
  size_t running() { return t.engine.system<TweenSystem>().count(); }
};

}  // namespace

// OutBack runs past its target and comes back, so the peak has to be caught while the tween is
// still running; the end value alone would not tell it from a plain ease.
TEST_F(Tweens, OutBackOvershootsAndSettlesExactlyOnTheLastFrame) {
  tween::move_x(box, 4.0f, 1.0f).ease(Ease::OutBack).on_complete(count_completion());
  float highest = 0;
  // Stops one frame short of the 60 that make up one second. That pins the completion to frame 60:
  // the counter must still be 0 here and 1 after the next single frame.
  for (int i = 0; i < 59; ++i) {
    t.frames(1);
    highest = std::max(highest, box.position().x);
  }
  EXPECT_GT(highest, 4.0f);
  EXPECT_EQ(completed, 0);
  t.frames(1);
  // Exact equality, not a tolerance: the last frame has to land on 4 itself, without a rounding
  // remainder from the curve.
  EXPECT_EQ(box.position().x, 4.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween::is_tweening(box));
  // Half a second more shows that the callback is not repeated once the tween has ended.
  t.frames(30);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndOtherAxesStay) {
  // Non-zero y and z expose a tween that writes a whole vector instead of its one axis. The
  // expected x tells the eases apart too: half way in time OutQuad gives 0.75 * 4 = 3, where
  // Linear would give 2.
  box.set_position({0, 2, 1});
  tween::move_x(box, 4.0f, 1.0f);
  t.frames(30);
  EXPECT_NEAR(box.position().x, 3.0f, 1e-4);  // 1 - (1 - 0.5)^2 of the way
  EXPECT_EQ(box.position().y, 2.0f);
  EXPECT_EQ(box.position().z, 1.0f);
}

// The y tween ends on frame 30 while x runs on to frame 60. For another 30 frames the x tween must
// leave the finished y alone, or -2 would be lost.
TEST_F(Tweens, TweensOnDifferentAxesCompose) {
  tween::move_x(box, 3.0f, 1.0f);
  tween::move_y(box, -2.0f, 0.5f);
  t.frames(60);
  EXPECT_EQ(box.position(), (Vec3{3, -2, 0}));
}

// Three tweens share the counter, two on the box and one on another object, so the total of 1
// proves both that the kill was silent and that it stopped at the box.
TEST_F(Tweens, KillLeavesTheValueWhereItWasWithoutCallbacks) {
  GameObject& other = t.scene().create("Other");
  tween::move(box, {4, 4, 0}, 1.0f).on_complete(count_completion());
  tween::scale(box, {2, 2, 2}, 1.0f).on_complete(count_completion());
  tween::move_x(other, 4.0f, 1.0f).on_complete(count_completion());
  t.frames(30);
  // The position is copied half way, before the kill. Comparing it exactly 60 frames later rules
  // out both a jump to the end value and any further movement.
  Vec3 mid = box.position();
  tween::kill(box);
  EXPECT_FALSE(tween::is_tweening(box));
  EXPECT_TRUE(tween::is_tweening(other));
  t.frames(60);
  EXPECT_EQ(box.position(), mid);
  EXPECT_EQ(completed, 1);  // only the other object's
  tween::move_x(box, 1.0f, 1.0f).on_complete(count_completion());
  tween::kill_all(t.engine);
  // 90 frames outlast the one-second tween, so a tween that survived kill_all would have raised
  // the counter to 2.
  t.frames(90);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(running(), 0u);
}

// The value is written inside the call, before any frame runs, while the callback waits for the
// next update. It could not run earlier in any case, since on_complete is attached after scale_y
// has returned.
TEST_F(Tweens, ZeroDurationSetsAtOnceAndCompletesAtTheNextUpdate) {
  tween::scale_y(box, 0.0f, 0.0f).on_complete(count_completion());
  EXPECT_EQ(box.local_scale(), (Vec3{1, 0, 1}));
  EXPECT_EQ(completed, 0);
  t.frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, DelayWaitsAndReadsTheStartValueWhenItStarts) {
  tween::move_x(box, 4.0f, 1.0f).ease(Ease::Linear).delay(1.0f).on_complete(count_completion());
  // With a delay the zero duration no longer means "now": y stays 0 after the call and through
  // frame 29, then jumps to 2 on frame 30, which is 0.5 seconds.
  tween::move_local_y(box, 2.0f, 0.0f).delay(0.5f);  // an instant set, after its delay
  EXPECT_EQ(box.position().y, 0.0f);
  t.frames(29);
  EXPECT_EQ(box.position().y, 0.0f);
  t.frames(1);
  EXPECT_EQ(box.position().y, 2.0f);
  box.set_position({2, 2, 0});  // moved by someone else during the delay
  // This brings the total to 60 frames, the whole one-second delay. The tween is due to start but
  // has made no progress, so x is still the 2 that was set from outside.
  t.frames(30);
  EXPECT_EQ(box.position().x, 2.0f);
  t.frames(30);
  EXPECT_NEAR(box.position().x, 3.0f, 1e-4);  // half way from 2, not from 0
  // Completion is expected on frame 120: 60 frames of delay plus 60 of movement. The split into 29
  // and 1 shows that the delay is added to the duration and not taken out of it.
  t.frames(29);
  EXPECT_EQ(completed, 0);
  t.frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(box.position().x, 4.0f);
}

TEST_F(Tweens, TimeScaleZeroFreezesTweens) {
  tween::move_x(box, 4.0f, 1.0f);
  t.frames(30);
  float x = box.position().x;
  t.engine.clock().set_time_scale(0);
  // Twice the tween's duration passes in frames, yet with a time scale of 0 no tween time passes.
  // The position must match exactly and the tween must stay alive, ready to go on.
  t.frames(120);
  EXPECT_EQ(box.position().x, x);
  EXPECT_TRUE(tween::is_tweening(box));
}

// Covers three ways to lose a target: the box itself, a child below it, and a tween that ends in
// the very frame in which another tween's callback removes the box.
TEST_F(Tweens, RemovedTargetEndsItsTweensSilently) {
  GameObject& child = t.scene().create("Child", &box);
  GameObject& other = t.scene().create("Other");
  tween::move_x(box, 4.0f, 1.0f).on_complete(count_completion());
  tween::fade(child.add<Sprite>().object(), 0.0f, 1.0f).on_complete(count_completion());
  // A callback that removes another tween's target in the frame both end.
  tween::move_x(other, 1.0f, 0.5f).on_complete([&] { t.scene().remove(box); });
  // Ends on frame 30 like the move on "Other", whose callback removes the box in that frame. Its
  // own completion must then be dropped, or the counter would reach 1.
  tween::scale(box, {2, 2, 2}, 0.5f).on_complete(count_completion());
  // Two seconds outlast the longest tween here. The child's fade would have completed by then if
  // removing the box did not take the child and its tween along.
  t.frames(120);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(running(), 0u);
}

// Here the object stays and just the component that the fade writes to goes away, so a check that
// the GameObject is still alive would not be enough.
TEST_F(Tweens, RemovedSpriteEndsItsFadeSilently) {
  Sprite& s = box.add<Sprite>();
  tween::fade(box, 0.0f, 1.0f).on_complete(count_completion());
  t.frames(30);
  // The opacity is read before the removal because s refers to the component and must not be used
  // after it. Values strictly between 0 and 1 show that the fade was under way.
  EXPECT_GT(s.opacity(), 0.0f);
  EXPECT_LT(s.opacity(), 1.0f);
  box.remove(s);
  t.frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween::is_tweening(box));
  // A fade on an object that has no Sprite throws at the call itself, whereas losing the Sprite
  // later ends the tween quietly.
  EXPECT_THROW(tween::fade(t.scene().create("Bare"), 0.0f, 1.0f), Missing);
}

TEST_F(Tweens, FadeEndsAtItsAlpha) {
  Sprite& s = box.add<Sprite>();
  tween::fade(box, 0.25f, 0.5f);
  t.frames(30);
  EXPECT_EQ(s.opacity(), 0.25f);
}

// The three box tweens end at 0.5, 1.0 and 1.5 seconds, and each callback looks up an object that
// does not exist. The 120 frames cover all three failures.
TEST_F(Tweens, MissingInACallbackIsLoggedOnceAndTheGameGoesOn) {
  GameObject& other = t.scene().create("Other");
  for (int i = 0; i < 3; ++i)
    tween::move_x(box, 1.0f, 0.5f).delay(i * 0.5f).on_complete([&] { t.scene().find("Nowhere"); });
  tween::move_x(other, 1.0f, 0.5f).on_complete(count_completion());
  t.frames(120);
  // The other object's tween ends on frame 30, the same frame as the first failing callback, so
  // one fault must not cut short the rest of that frame's completions.
  EXPECT_EQ(completed, 1);
  // The line names the tween's target and the object that was not found. Three identical faults
  // must leave it in the log once, which keeps a repeating callback from flooding the log.
  const std::string line = "tween completion on 'Box': missing object 'Nowhere'";
  EXPECT_EQ(t.engine.log().count(line), 1u);
  // The next callback after a fault still runs.
  tween::move_y(other, 1.0f, 0.1f).on_complete(count_completion());
  // A tween of 0.1 seconds needs 6 frames, so 10 leave some room.
  t.frames(10);
  EXPECT_EQ(completed, 2);
}

// The callback starts a tween on the same object while the system is still handling completions,
// so adding one at that moment must be allowed. The new tween must not move in the frame that
// creates it: x is exactly 1 on frame 30, and the second leg takes 30 full frames of its own.
TEST_F(Tweens, CallbacksMayChainTweens) {
  tween::move_x(box, 1.0f, 0.5f).on_complete([&] { tween::move_x(box, 2.0f, 0.5f).on_complete(count_completion()); });
  t.frames(30);
  EXPECT_EQ(box.position().x, 1.0f);
  EXPECT_TRUE(tween::is_tweening(box));
  t.frames(30);
  EXPECT_EQ(box.position().x, 2.0f);
  EXPECT_EQ(completed, 1);
}

// The angle given is added to the start angle, and the sum is not folded into one turn: 30 + 90 =
// 120, then 120 - 360 = -240. Folding would make the full turn a movement of zero.
TEST_F(Tweens, RotateAddsToTheCurrentRotation) {
  box.set_local_rotation(30);
  tween::rotate(box, 90, 0.5f);
  t.frames(30);
  EXPECT_EQ(box.rotation(), 120.0f);
  tween::rotate(box, -360, 0.5f).ease(Ease::Linear);
  // Half of the linear turn: 120 - 180 = -60.
  t.frames(15);
  EXPECT_NEAR(box.rotation(), -60.0f, 1e-3);
  t.frames(15);
  EXPECT_EQ(box.rotation(), -240.0f);
}

// The arguments after the target are arc height, number of jumps and total time, so two jumps in
// one second take 30 frames each. The height is added on top of the straight line from start to
// target, which itself climbs from 0 to 1 here.
TEST_F(Tweens, JumpArcsAboveTheLineAndEndsAtTheTarget) {
  box.set_position({-2, 0, 0});
  tween::jump(box, {2, 1, 0}, 1.5f, 2, 1.0f).ease(Ease::Linear);
  t.frames(15);  // top of the first arc: a quarter of the way along the line
  EXPECT_NEAR(box.position().x, -1.0f, 1e-4);
  EXPECT_NEAR(box.position().y, 0.25f + 1.5f, 1e-4);
  t.frames(15);  // between the two jumps: back on the line
  EXPECT_NEAR(box.position().y, 0.5f, 1e-4);
  t.frames(30);
  EXPECT_EQ(box.position(), (Vec3{2, 1, 0}));

  GameObject& parent = t.scene().create("Parent");
  parent.set_position({10, 0, 0});
  GameObject& child = t.scene().create("Child", &parent);
  // The parent stands at x = 10, so a local target of 1 must end at world x = 11. A version that
  // used world coordinates would end with a local x of -9.
  tween::jump_local(child, {1, 0, 0}, 1.0f, 1, 0.5f);
  t.frames(30);
  EXPECT_EQ(child.local_position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(child.position(), (Vec3{11, 0, 0}));
}

TEST_F(Tweens, LocalMovesWorkInTheParentsCoordinates) {
  GameObject& parent = t.scene().create("Parent");
  parent.set_position({5, 5, 0});
  // Scale and offset together tell the two coordinate systems apart: local x = 1 lies at 5 + 2 * 1
  // = 7 in the world.
  parent.set_local_scale({2, 2, 1});
  GameObject& child = t.scene().create("Child", &parent);
  tween::move_local_x(child, 1.0f, 0.5f);
  tween::move(t.scene().create("Free"), {1, 1, 0}, 0.5f);
  t.frames(30);
  EXPECT_EQ(child.local_position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(child.position(), (Vec3{7, 5, 0}));
  // move takes a world target even for a child, so reaching world 0 needs a local x of (0 - 5) / 2
  // = -2.5.
  tween::move(child, {0, 0, 0}, 0.5f);
  t.frames(30);
  EXPECT_NEAR(child.position().x, 0.0f, 1e-5);
  EXPECT_NEAR(child.local_position().x, -2.5f, 1e-5);
}

TEST_F(Tweens, PingPongGoesThereAndBackForever) {
  // The 0.5 seconds are the time of one leg, so there and back take 60 frames. On the linear way
  // down frame 15 gives 1 - 0.2 / 2 = 0.9, and frame 45 gives the same value on the way up.
  tween::scale(box, {0.8f, 0.8f, 1}, 0.5f)
      .ease(Ease::Linear)
      .loop(tween::Loop::PingPong)
      .on_complete(count_completion());
  t.frames(15);
  EXPECT_NEAR(box.local_scale().x, 0.9f, 1e-4);
  t.frames(15);
  EXPECT_NEAR(box.local_scale().x, 0.8f, 1e-4);
  t.frames(15);
  EXPECT_NEAR(box.local_scale().x, 0.9f, 1e-4);
  t.frames(15);
  EXPECT_NEAR(box.local_scale().x, 1.0f, 1e-4);
  // Ten more full cycles: reaching an end is not a completion for a looping tween, so the counter
  // stays 0 and the tween has to be killed to stop.
  t.frames(600);
  EXPECT_TRUE(tween::is_tweening(box));
  EXPECT_EQ(completed, 0);
}

TEST_F(Tweens, SceneUnloadKillsAll) {
  // The second argument fills each scene in place of a file. It creates just "Fresh", so whatever
  // else exists after the load was carried over.
  t.engine.set_scene_list({{"0.a", {}}, {"1.b", {}}}, [](Engine& e, const SceneEntry&) { e.scene().create("Fresh"); });
  GameObject& music = t.scene().create("Music");
  // A persistent object outlives the load, but its tweens do not. That is why music may still be
  // read at the end, while box may not.
  t.scene().make_persistent(music);
  tween::move_x(box, 4.0f, 1.0f).on_complete(count_completion());
  tween::move_x(music, 4.0f, 1.0f).on_complete(count_completion());
  t.engine.load_scene(1);
  // load_scene is a request; by the end of this frame the new scene is in place and no tween is
  // left.
  t.frames(1);
  EXPECT_EQ(running(), 0u);
  t.frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_LT(music.position().x, 4.0f);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneAndNamesRoundTrip) {
  // The loop takes the enumerators to be consecutive from 0 with Spring last, so a new curve has
  // to be placed before Spring to be tested here.
  for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(tween::ease_name(e));
    EXPECT_NEAR(tween::eased(e, 0), 0.0f, 1e-6);
    // The end must be exactly 1 while the start needs just a tolerance: an inexact 1 would leave a
    // tween beside its target.
    EXPECT_EQ(tween::eased(e, 1), 1.0f);
    EXPECT_NEAR(tween::eased(e, 0.999f), 1.0f, 0.05f);  // continuous at the end
    Ease back = Ease::Linear;
    // ASSERT and not EXPECT, because after a failed parse back would still hold Linear and the
    // comparison below would say nothing.
    ASSERT_TRUE(tween::parse_ease(tween::ease_name(e), back));
    EXPECT_EQ(back, e);
  }
  Ease e = Ease::Linear;
  // Names are matched with their capitals: "OutBack" is accepted, "outback" is not.
  EXPECT_FALSE(tween::parse_ease("outback", e));
  EXPECT_NEAR(tween::eased(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  // These three curves leave the range 0 to 1 on purpose, so a tweened value may pass behind its
  // start or beyond its target on the way.
  EXPECT_LT(tween::eased(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(tween::eased(Ease::Spring, 0.4f), 1.0f);
  EXPECT_GT(tween::eased(Ease::OutElastic, 0.1f), 1.0f);
}

namespace {

struct Watcher : Behaviour {
  std::vector<std::string> calls;
  void Shown(std::string who) { calls.push_back(who); }
};

// "show" appears on three objects, twice on A and once on the inactive one, so the counts and
// positions in the tests tell which sets were started. A's delayed scale starts just as its move
// ends, on frame 30.
const char* kPresets = R"(version: 1
objects:
  - name: Main
    components:
      - Watcher: {}
  - name: A
    components:
      - Sprite: {}
      - PresetTweens:
          tweens:
            - {id: show, kind: move_x, to: 2, time: 0.5, ease: Linear, on_complete: {target: Main, op: Shown, arg: A}}
            - {id: show, kind: scale, to: [2, 3], time: 0.5, delay: 0.5, ease: OutBack}
            - {id: hide, kind: fade, to: 0, time: 0.25}
  - name: B
    components:
      - PresetTweens:
          tweens:
            - {id: show, kind: jump, to: [1, 1], height: 2, jumps: 3, time: 0.5, on_complete: {target: Main, op: Shown, arg: B}}
            - {id: spin, kind: rotate, to: 90, time: 0}
  - name: Hidden
    active: false
    components:
      - PresetTweens: {tweens: [{id: show, kind: move_y, to: 5, time: 0.5}]}
)";

struct Presets : ::testing::Test {
  test_support::TestEngine t;
  Watcher* watcher = nullptr;
  // Watcher has to be registered before the text is loaded, because the scene names both the type
  // and its Shown operation. A failed ASSERT in SetUp keeps gtest from running the test body,
  // where watcher would be null.
  void SetUp() override {
    platform::Registry(t.engine.types()).behaviour<Watcher>("Watcher").op("Shown", &Watcher::Shown);
    auto result = load_scene_text(t.engine, kPresets, "presets.yaml");
    ASSERT_TRUE(result.ok()) << result.report();
    watcher = &t.scene().find("Main").need<Watcher>();
  }
  // find_any also reaches the inactive "Hidden", which a test below needs. The result is
  // dereferenced unchecked, so the name must be one from kPresets.
  GameObject& find(const char* name) { return *t.scene().find_any(name); }
};

}  // namespace

TEST_F(Presets, PlayPresetStartsOnlyThatObjectsTweensWithTheId) {
  GameObject& a = find("A");
  GameObject& b = find("B");
  // The return value counts tweens, not objects: A's move and its delayed scale make 2, although
  // the scale has yet to start.
  EXPECT_EQ(tween::play_preset(a, "show"), 2);
  EXPECT_FALSE(tween::is_tweening(b));
  t.frames(30);
  EXPECT_EQ(a.position().x, 2.0f);
  EXPECT_EQ(a.local_scale(), (Vec3{1, 1, 1}));  // still in its delay
  EXPECT_EQ(watcher->calls, (std::vector<std::string>{"A"}));
  t.frames(30);
  // The preset gives two numbers for the scale, so z keeps its 1.
  EXPECT_EQ(a.local_scale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(a.need<Sprite>().opacity(), 1.0f);  // "hide" never started
  EXPECT_EQ(b.position(), (Vec3{0, 0, 0}));
  // An id that nobody uses is no error; it starts nothing and returns 0.
  EXPECT_EQ(tween::play_preset(a, "nothing"), 0);
}

TEST_F(Presets, PlayPresetsStartsEveryLiveSetWithTheId) {
  // Two from A and one from B.
  EXPECT_EQ(tween::play_presets(t.engine, "show"), 3);  // not the inactive object's
  t.frames(60);
  EXPECT_EQ(find("B").position(), (Vec3{1, 1, 0}));
  EXPECT_EQ(find("Hidden").position().y, 0.0f);
  // Both callbacks fall on frame 30, and comparing the whole list makes their order, A before B,
  // part of the test.
  EXPECT_EQ(watcher->calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Presets, PlayOperationAndZeroTimeSet) {
  GameObject& a = find("A");
  // Goes through the type registry by operation name with a string argument, the same kind of call
  // that an on_complete entry in a scene file describes.
  EXPECT_TRUE(t.engine.types().call(a, "Play", std::string("hide")));
  t.frames(15);
  EXPECT_EQ(a.need<Sprite>().opacity(), 0.0f);
  EXPECT_EQ(tween::play_preset(find("B"), "spin"), 1);
  EXPECT_EQ(find("B").rotation(), 90.0f);  // at once
}

TEST(PresetFiles, ReportEveryFaultWithItsPosition) {
  test_support::TestEngine t;
  const char* text = R"(version: 1
objects:
  - name: A
    components:
      - PresetTweens:
          tweens:
            - {id: a, kind: mvoe_x, to: 1, time: 1}
            - {id: b, kind: move_x, to: 1, time: 1, ease: OutBak}
            - {id: c, kind: move_x, to: 1, time: -1}
            - {id: d, kind: move, to: 3, time: 1, spin: 2}
            - {kind: fade, to: 0}
)";
  auto result = load_scene_text(t.engine, text, "bad.yaml");
  std::string report = result.report();
  EXPECT_NE(report.find("bad.yaml:7:29: unknown tween kind 'mvoe_x' (use move, move_x,"), std::string::npos) << report;
  EXPECT_NE(report.find("bad.yaml:8:59: unknown ease 'OutBak' (use Linear, InQuad,"), std::string::npos) << report;
  EXPECT_NE(report.find("bad.yaml:9:50: time must not be negative, got -1"), std::string::npos) << report;
  EXPECT_NE(report.find("bad.yaml:10:39: expected [x, y] or [x, y, z]"), std::string::npos) << report;
  // Positions depend on the kind of fault: a bad value is reported at the value, an unknown key at
  // the key, and something absent at the opening brace of the entry, column 15.
  EXPECT_NE(report.find("bad.yaml:10:51: unknown preset tween key 'spin'"), std::string::npos) << report;
  EXPECT_NE(report.find("bad.yaml:11:15: preset tween without 'id'"), std::string::npos) << report;
  EXPECT_NE(report.find("bad.yaml:11:15: a fade tween needs a Sprite on 'A'"), std::string::npos) << report;
  // Five entries give seven errors: one each for a, b and c, two for d and two for the last.
  EXPECT_EQ(result.errors.size(), 7u) << report;
  EXPECT_TRUE(t.engine.log().mentions("unknown ease 'OutBak'"));
  // What was valid is still built and playable.
  EXPECT_EQ(tween::play_preset(t.scene().find("A"), "b"), 1);
}

namespace tt = platform::table_tween;

TEST_F(Tweens, TableMoveGoesStraightAtConstantSpeedAndReadsItsTargetOnce) {
  box.set_position({0, 0, 3});
  GameObject& goal = t.scene().create("Goal");
  goal.set_position({2, 4, 0});
  // The table takes int, double and float values side by side. z is not named and must keep its 3.
  tt::move_to(box, {{"x", 4}, {"y", -2.0}, {"easetype", "linear"}, {"time", 1.0f}});
  t.frames(15);
  EXPECT_NEAR(box.position().x, 1.0f, 1e-4);
  EXPECT_NEAR(box.position().y, -0.5f, 1e-4);
  t.frames(45);
  EXPECT_EQ(box.position(), (Vec3{4, -2, 3}));
  tt::move_to(box, {{"position", goal.position()}, {"easetype", "linear"}, {"time", 0.5f}});
  // The goal moves after the call, and the box must still arrive at the old place: the table holds
  // a position, not a link to the object.
  goal.set_position({-5, -5, 0});
  t.frames(30);
  EXPECT_EQ(box.position(), (Vec3{2, 4, 0}));
}

TEST_F(Tweens, TableRotateByHalfATurnJumpsBackAndTurnsAgain) {
  box.set_local_rotation(10);
  // For rotate_by, z counts full turns, so 0.5 means 180 degrees. With speed in place of time the
  // duration is 180 / 180 = 1 second.
  tt::rotate_by(box, {{"z", 0.5f}, {"easetype", "linear"}, {"speed", 180.0f}, {"looptype", "loop"}});
  t.frames(30);
  EXPECT_NEAR(box.rotation(), 100.0f, 1e-3);
  // On frame 60 the loop starts over from 10 instead of staying at 190; 45 frames later the angle
  // is 10 + 0.75 * 180 = 145.
  t.frames(30);
  EXPECT_NEAR(box.rotation(), 10.0f, 1e-3);  // back at its start angle
  t.frames(45);
  EXPECT_NEAR(box.rotation(), 145.0f, 1e-3);
  EXPECT_TRUE(tween::is_tweening(box));
}

TEST_F(Tweens, TableRotateAndScaleKeepTheAxesNotNamed) {
  box.set_local_scale({1, 1, 1});
  tt::scale_to(box, {{"y", 0.5f}, {"easetype", "linear"}, {"time", 0.5f}});
  // The object has a single rotation angle, so x is accepted but the result follows z. The spring
  // curve passes its target on the way and still ends at exactly 45.
  tt::rotate_to(box, {{"z", 45}, {"x", 30}, {"easetype", "spring"}, {"time", 0.5f}});
  t.frames(30);
  EXPECT_EQ(box.local_scale(), (Vec3{1, 0.5f, 1}));
  EXPECT_EQ(box.rotation(), 45.0f);
  tt::scale_to(box, {{"x", 0.8f}, {"y", 0.8f}, {"easetype", "linear"}, {"time", 0.5f}, {"looptype", "pingpong"}});
  // 30 frames there and 15 of the way back, each axis from its own start: x goes from 0.8 towards
  // 1 and is at 0.9, y goes from 0.8 towards 0.5 and is at 0.65.
  t.frames(45);
  EXPECT_NEAR(box.local_scale().x, 0.9f, 1e-4);
  EXPECT_NEAR(box.local_scale().y, 0.65f, 1e-4);
  EXPECT_EQ(box.local_scale().z, 1.0f);
}

// Replacement goes by object and axes: the new scale ends the box's pulse but not the other
// object's, and moves along x and y do not disturb each other.
TEST_F(Tweens, ANewTableTweenReplacesTheOneOnTheSameAxes) {
  GameObject& other = t.scene().create("Other");
  tt::scale_to(box, {{"x", 0.8f}, {"y", 0.8f}, {"easetype", "linear"}, {"time", 0.5f}, {"looptype", "pingpong"}});
  tt::scale_to(other, {{"x", 0.8f}, {"y", 0.8f}, {"easetype", "linear"}, {"time", 0.5f}, {"looptype", "pingpong"}});
  tt::move_to(box, {{"x", 2}, {"easetype", "linear"}, {"time", 1}});
  t.frames(20);
  tt::scale_to(box, {{"x", 1}, {"y", 1}, {"easetype", "linear"}, {"time", 0.1f}});  // ends the pulse
  tt::move_to(box, {{"y", 1}, {"easetype", "linear"}, {"time", 0.5f}});             // another axis: both run
  // Frame 60 in total: the x move took all of them, and the y move ran from frame 20 to frame 50.
  t.frames(40);
  EXPECT_EQ(box.position(), (Vec3{2, 1, 0}));
  t.frames(30);
  // A pulse still running underneath would go on changing the scale and, being endless, keep
  // is_tweening true.
  EXPECT_EQ(box.local_scale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(tween::is_tweening(box));
  EXPECT_TRUE(tween::is_tweening(other));
}

TEST_F(Tweens, TableMoveFollowsANamedPathFromTheSceneFile) {
  auto result = load_scene_text(t.engine, R"(version: 1
objects:
  - name: Paths
    components:
      - TweenPaths: {paths: {zig: [[2, 0], [2, 2], [0, 2]], empty: []}}
)",
                                "paths.yaml");
  // The size is asserted first because the next line reads element 0. The empty path is reported
  // while "zig" from the same component stays usable.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors.at(0).text(), "paths.yaml:5:68: path 'empty' has no points");
  // The box's own position is the first point of the route: (0, 0) to (2, 0), (2, 2) and (0, 2), a
  // length of 6 in 1.5 seconds. After 75 frames it has covered 5 units and stands at (1, 2).
  tt::move_to(box, {{"path", tt::path(t.engine, "zig")}, {"easetype", "linear"}, {"time", 1.5f}});
  t.frames(45);  // half the length: the middle of the second of three equal legs
  EXPECT_NEAR(box.position().x, 2.0f, 1e-4);
  EXPECT_NEAR(box.position().y, 1.0f, 1e-4);
  t.frames(30);
  EXPECT_NEAR(box.position().x, 1.0f, 1e-4);
  EXPECT_NEAR(box.position().y, 2.0f, 1e-4);
  t.frames(15);
  EXPECT_EQ(box.position(), (Vec3{0, 2, 0}));
  // An unknown path name throws while the table is still being built, whereas a bad key or value
  // inside a table is just logged.
  EXPECT_THROW(tt::path(t.engine, "nowhere"), Missing);
}

TEST_F(Tweens, BadTableLogsAnErrorAndStartsNothing) {
  // A bad table does not throw: the call logs the reason and returns a handle that is not active,
  // so one wrong key cannot stop the game.
  EXPECT_FALSE(tt::move_to(box, {{"x", 1}, {"easetype", "wobbly"}}).active());
  EXPECT_FALSE(tt::scale_to(box, {{"colour", 1}}).active());
  EXPECT_FALSE(tween::is_tweening(box));
  EXPECT_TRUE(t.engine.log().contains(
      "table tween move_to on 'Box': 'easetype' wants an easing name (linear, spring, OutBack, ...)"));
  EXPECT_TRUE(t.engine.log().contains("table tween scale_to on 'Box': unknown key 'colour'"));
  // easetype and looptype also take the enum values directly, and time may be left out.
  EXPECT_TRUE(tt::move_to(box, {{"y", 1}, {"easetype", Ease::InOutBack}, {"looptype", tween::Loop::Loop}}).active());
}
