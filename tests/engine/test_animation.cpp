// Animators: events fire once per pass in order however long the frame, disabling
// freezes and enabling resumes, loops re-fire, the end binding runs once, tracks
// interpolate; the scene-file form loads and its mistakes are reported with positions.
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Writes down each operation the animator calls, in order, so a test can compare the whole
// sequence. The clock is read during the call, which shows when an event was delivered and not
// just that it was.
struct Recorder : Behaviour {
  std::vector<std::string> calls;
  std::vector<double> times;  // the animator's clock at each call
  void note(std::string what) {
    calls.push_back(std::move(what));
    auto* a = object().get<Animator>();
    // A recorder whose object has no Animator stores -1, a time no clip can have.
    times.push_back(a ? a->time() : -1);
  }
  void Mark(int i) { note("Mark" + std::to_string(i)); }
  void Done() { note("Done"); }
  // Disables the animator from inside its own event, while the events of that advance are still
  // being delivered.
  void StopMe() {
    note("StopMe");
    object().need<Animator>().set_enabled(false);
  }
  void RemoveMe() {
    // Noted before the removal, because note() reads the clock of the animator that is about to
    // go.
    note("RemoveMe");
    object().remove(object().need<Animator>());
  }
  // The tests that call this create no object named "Nowhere", so the lookup faults inside the
  // handler.
  void Broken() { scene().find("Nowhere"); }
};

// Types belong to one engine, so every fresh TestEngine needs this call before its scene text is
// loaded or its events fire.
void declare(Engine& e) {
  platform::Registry(e.types())
      .behaviour<Recorder>("Recorder")
      .op("Mark", &Recorder::Mark)
      .op("Done", &Recorder::Done)
      .op("StopMe", &Recorder::StopMe)
      .op("RemoveMe", &Recorder::RemoveMe)
      .op("Broken", &Recorder::Broken);
}

// Leaves the target unset, which makes the event call the animator's own object.
AnimationEvent event(float time, std::string op, Arg arg = {}) {
  AnimationEvent e;
  e.time = time;
  e.op = std::move(op);
  e.arg = std::move(arg);
  return e;
}

Track track(TrackProperty p, Interpolation i, std::vector<Keyframe> keys) {
  Track t;
  t.property = p;
  t.interpolation = i;
  t.keys = std::move(keys);
  return t;
}

// Each test gets its own engine with one "Walker" that carries a Recorder. The two pointers refer
// to objects in the scene of `t` and are valid as long as that scene keeps them.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    declare(t.engine);
    walker = &t.scene().create("Walker");
    rec = &walker->add<Recorder>();
  }
  // Adds a new Animator on each call, so a test calls it once. The clip starts at time 0, and the
  // test moves it either directly with advance() or through the engine's frames.
  Animator& animate(float length, bool loop, std::vector<AnimationEvent> events, std::vector<Track> tracks = {}) {
    AnimationClip c;
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    c.tracks = std::move(tracks);
    Animator& a = walker->add<Animator>();
    a.set_clip(std::move(c));
    return a;
  }
  test_support::TestEngine t;
  GameObject* walker = nullptr;
  Recorder* rec = nullptr;
};

using Calls = std::vector<std::string>;

}  // namespace

// Four steps of 0.3 s reach 1.2 s, short of the event at 1.5 s. The fifth lands on about 1.5 s,
// where rounding may leave it just short, so the event may come in the sixth; hence the window
// from 1.5 to 1.8 s. Twelve steps make 3.6 s, past the clip's end.
TEST_F(AnimatorTest, EventFiresOnceWhenALongFrameJumpsOverIt) {
  Animator& a = animate(3, false, {event(1.5f, "Mark", 1)});
  t.engine.clock().set_time_scale(3);  // each 0.1 s frame is 0.3 s of game time
  for (int i = 0; i < 4; ++i) t.engine.step(0.1);
  EXPECT_TRUE(rec->calls.empty());
  for (int i = 0; i < 8; ++i) t.engine.step(0.1);
  EXPECT_EQ(rec->calls, (Calls{"Mark1"}));
  EXPECT_GE(rec->times.at(0), 1.5);
  EXPECT_LT(rec->times.at(0), 1.8 + 1e-9);
  EXPECT_TRUE(a.finished());
}

TEST_F(AnimatorTest, EventsSkippedInOneFrameFireInOrder) {
  // Equal times keep the order they were written in.
  Animator& a = animate(1, false,
                        {event(0.3f, "Mark", 3), event(0.1f, "Mark", 1), event(0.3f, "Mark", 4), event(0.2f, "Mark", 2),
                         event(0.9f, "Mark", 9)});
  // One advance passes 0.1, 0.2 and both events at 0.3 s. They are listed out of order, so the
  // result shows a sort by time that keeps Mark3 before Mark4.
  a.advance(0.5);
  EXPECT_EQ(rec->calls, (Calls{"Mark1", "Mark2", "Mark3", "Mark4"}));
  a.advance(0.5);
  EXPECT_EQ(rec->calls.back(), "Mark9");
  EXPECT_EQ(rec->calls.size(), 5u);
}

TEST_F(AnimatorTest, DisableFreezesAndEnableResumesFromTheSameTime) {
  Animator& a =
      animate(2, false, {event(1.0f, "Mark", 1)},
              {track(TrackProperty::Position, Interpolation::Linear, {{0, {0, 0, 0}, ""}, {2, {4, 0, 0}, ""}})});
  // Thirty frames of 1/60 s make 0.5 s, a quarter of the way from x 0 to x 4, so the walker stands
  // at 1.
  t.frames(30);
  double frozen = a.time();
  EXPECT_NEAR(frozen, 0.5, 1e-6);
  EXPECT_NEAR(walker->position().x, 1.0f, 1e-4);
  a.set_enabled(false);
  t.frames(90);
  // Exact equality is meant here: a disabled animator must not add even a rounding error to its
  // clock.
  EXPECT_EQ(a.time(), frozen);
  EXPECT_NEAR(walker->position().x, 1.0f, 1e-4);
  EXPECT_TRUE(rec->calls.empty());
  a.set_enabled(true);
  // Forty more frames bring the clock to about 1.17 s, past the event at 1 s. Had the 90 disabled
  // frames counted, the clip would have ended at 2 s.
  t.frames(40);
  EXPECT_NEAR(a.time(), frozen + 40.0 / 60, 1e-6);
  EXPECT_NEAR(walker->position().x, 2 * a.time(), 1e-4);
  EXPECT_EQ(rec->calls, (Calls{"Mark1"}));
}

// Six frames give 0.1 s before the object goes inactive. The 60 frames spent inactive would have
// passed the event at 0.5 s; the 30 after waking reach 0.6 s and fire it once.
TEST_F(AnimatorTest, InactiveObjectFreezesItsAnimatorToo) {
  Animator& a = animate(2, false, {event(0.5f, "Mark", 1)});
  t.frames(6);
  walker->set_active(false);
  t.frames(60);
  EXPECT_NEAR(a.time(), 0.1, 1e-6);
  walker->set_active(true);
  t.frames(30);
  EXPECT_EQ(rec->calls, (Calls{"Mark1"}));
}

TEST_F(AnimatorTest, HandlerThatStopsItsAnimatorHoldsTheRestOfThePassUntilResumed) {
  Animator& a = animate(1, false, {event(0.1f, "StopMe"), event(0.2f, "Mark", 2)});
  // Both events lie within this advance, but the first handler disables the animator, so the
  // second has to wait although its time has passed.
  a.advance(0.3);
  EXPECT_EQ(rec->calls, (Calls{"StopMe"}));
  EXPECT_FALSE(a.enabled());
  t.frames(30);  // disabled: nothing moves
  EXPECT_EQ(rec->calls.size(), 1u);
  a.set_enabled(true);
  // One frame after resuming is enough to deliver the held event. The 120 frames that follow run
  // out the clip and must not deliver it again.
  t.frames(1);
  EXPECT_EQ(rec->calls, (Calls{"StopMe", "Mark2"}));
  t.frames(120);
  EXPECT_EQ(rec->calls.size(), 2u);
}

TEST_F(AnimatorTest, RemovedByItsOwnEventItEndsForGood) {
  // The clip loops, so an animator that survived its removal would call RemoveMe again within the
  // two seconds of frames. The event at 0.2 s must not arrive either, and the system must hold no
  // leftover entry.
  animate(1, true, {event(0.1f, "RemoveMe"), event(0.2f, "Mark", 2)});
  t.frames(120);
  EXPECT_EQ(rec->calls, (Calls{"RemoveMe"}));
  EXPECT_EQ(walker->get<Animator>(), nullptr);
  EXPECT_EQ(t.engine.system<AnimationSystem>().count(), 0u);
}

// An event at time 0 belongs to the start of every pass, so it fires at once when the clip wraps.
// `loops` counts finished passes, not started ones.
TEST_F(AnimatorTest, LoopWrapsAndFiresEachEventOncePerPass) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    Calls want;
    uint64_t loops;
  };
  // With events at 0 and 0.5 s in a clip of 1 s, 3.25 s gives three wraps and a fourth Mark0. A
  // single frame of 2.75 s gives two wraps and three full pairs. Two halves land exactly on the
  // wrap, which already fires Mark0 of the second pass.
  std::vector<Case> cases{
      {"fixed step",
       std::vector<double>(195, 1.0 / 60),  // 3.25 s
       {"Mark0", "Mark5", "Mark0", "Mark5", "Mark0", "Mark5", "Mark0"},
       3},
      {"one frame over two wraps", {2.75}, {"Mark0", "Mark5", "Mark0", "Mark5", "Mark0", "Mark5"}, 2},
      {"landing on the wrap", {0.5, 0.5}, {"Mark0", "Mark5", "Mark0"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TestEngine fresh;
    declare(fresh.engine);
    GameObject& o = fresh.scene().create("Looper");
    auto& r = o.add<Recorder>();
    auto& a = o.add<Animator>();
    AnimationClip clip;
    clip.length = 1;
    clip.loop = true;
    clip.events = {event(0, "Mark", 0), event(0.5f, "Mark", 5)};
    a.set_clip(clip);
    for (double dt : c.frames) a.advance(dt);
    EXPECT_EQ(r.calls, c.want);
    EXPECT_EQ(a.loops(), c.loops);
    EXPECT_FALSE(a.finished());
  }
}

// Lengths a scene file refuses can still come from code; one frame must always end.
TEST_F(AnimatorTest, LoopOverAFrameOfManyPassesEndsAndCountsThem) {
  // A `loops` of 0 marks a case whose exact count cannot be stated, so only a lower bound is
  // checked for it.
  struct Case {
    float length;
    double frame;
    uint64_t loops;
  };
  // 0.125 is exact in binary, so 1000 s is exactly 8000 passes. The other two lengths are so small
  // that one frame holds more than 10^14 passes: looping over them one by one would hang, and for
  // 1e-45 the quotient does not even fit in 64 bits.
  for (const Case& c : {Case{1e-45f, 1.0, 0}, Case{0.125f, 1000.0, 8000}, Case{1e-7f, 3e7, 0}}) {
    SCOPED_TRACE(c.length);
    test_support::TestEngine fresh;
    declare(fresh.engine);
    GameObject& o = fresh.scene().create("Looper");
    auto& r = o.add<Recorder>();
    auto& a = o.add<Animator>();
    AnimationClip clip;
    clip.length = c.length;
    clip.loop = true;
    clip.events = {event(0, "Mark", 0)};
    a.set_clip(clip);
    a.advance(c.frame);
    // A second frame shows that the clock and the counter are still usable after the first huge
    // one.
    a.advance(c.frame);
    if (c.loops) {
      EXPECT_EQ(a.loops(), 2 * c.loops);
    } else {
      EXPECT_GT(a.loops(), 1000000u);
    }
    // However the passes are counted, the clock must end inside the clip, from 0 up to but not
    // including its length.
    EXPECT_GE(a.time(), 0);
    EXPECT_LT(a.time(), c.length);
    // Each frame replays a bounded number of passes' events, not millions.
    EXPECT_GE(r.calls.size(), 2u);
    // The bound covers both frames together, so one advance may replay events for a few passes
    // only.
    EXPECT_LE(r.calls.size(), 40u);
  }
}

TEST_F(AnimatorTest, OnEndRunsOnceAndPlayRestarts) {
  Animator& a = animate(1, false, {event(0.5f, "Mark", 1)});
  a.on_end = Binding{ObjectRef(*walker), "Done", {}};
  // Three seconds for a clip of one: the end binding must run once when the end is reached, not on
  // every frame after it, and the clock must stop at exactly 1.
  t.frames(180);
  EXPECT_EQ(rec->calls, (Calls{"Mark1", "Done"}));
  EXPECT_TRUE(a.finished());
  EXPECT_DOUBLE_EQ(a.time(), 1.0);
  // Enabling a finished clip resumes at its end: nothing more.
  a.set_enabled(false);
  a.set_enabled(true);
  t.frames(60);
  EXPECT_EQ(rec->calls.size(), 2u);
  // "Play" goes through the type table by name, as a scene file's binding would. It starts the
  // clip again from 0, so both the event and the end binding come a second time.
  t.engine.types().call(*walker, "Play", {});
  EXPECT_FALSE(a.finished());
  t.frames(90);
  EXPECT_EQ(rec->calls, (Calls{"Mark1", "Done", "Mark1", "Done"}));
}

TEST_F(AnimatorTest, OnEndWithoutTargetCallsItsOwnObject) {
  Animator& a = animate(0.1f, false, {});
  // Only the operation is set. With no target the call goes to the animator's own object, here the
  // walker with its Recorder.
  a.on_end.op = "Done";
  t.frames(10);
  EXPECT_EQ(rec->calls, (Calls{"Done"}));
}

TEST_F(AnimatorTest, FaultInAnEventEndsThatEventOnly) {
  // Two kinds of failure come before a good event: a handler that faults while it runs and an
  // operation no component has. Each is logged with its object's name, and Mark3 still has to
  // arrive.
  animate(1, false, {event(0.1f, "Broken"), event(0.2f, "Ghost"), event(0.3f, "Mark", 3)});
  t.frames(60);
  EXPECT_EQ(rec->calls, (Calls{"Mark3"}));
  EXPECT_TRUE(t.engine.log().mentions("Recorder.Broken on 'Walker': missing object 'Nowhere'"));
  EXPECT_TRUE(t.engine.log().mentions("Animator.event Ghost on 'Walker': missing operation Ghost"));
}

TEST_F(AnimatorTest, TracksInterpolateOrSwitchAtKeys) {
  using P = TrackProperty;
  using I = Interpolation;
  // From 0 to 1 s x goes 0 to 2 and y 0 to 4; from 1 to 3 s x stays and y falls back to 0. Linear
  // at 2 s is halfway down, so y is 2. Step at 1.5 s still holds the key of 1 s, and 9 s is past
  // the last key, which is kept.
  std::vector<Keyframe> keys{{0, {0, 0, 0}, ""}, {1, {2, 4, 0}, ""}, {3, {2, 0, 0}, ""}};
  struct Case {
    P property;
    I interpolation;
    double at;
    Vec3 want;
  };
  std::vector<Case> cases{
      {P::Position, I::Linear, 0.5, {1, 2, 0}},  {P::Position, I::Linear, 2.0, {2, 2, 0}},
      {P::Position, I::Linear, 9.0, {2, 0, 0}},  {P::Position, I::Step, 0.5, {0, 0, 0}},
      {P::Position, I::Step, 1.5, {2, 4, 0}},    {P::LocalPosition, I::Linear, 0.5, {1, 2, 0}},
      {P::Scale, I::Linear, 0.25, {0.5f, 1, 0}}, {P::Rotation, I::Linear, 0.5, {1, 0, 0}},
      {P::Opacity, I::Linear, 2.5, {2, 0, 0}},   {P::Opacity, I::Step, 2.5, {2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(property_name(c.property)) + " at " + std::to_string(c.at));
    test_support::TestEngine fresh;
    GameObject& parent = fresh.scene().create("Rail");
    // The parent is moved off the origin to tell world from local: a Position track must give the
    // same world place in spite of the parent, while LocalPosition is read relative to it.
    parent.set_position({10, 5, 0});
    GameObject& o = fresh.scene().create("Car", &parent);
    // The opacity track writes to a Sprite, so the object needs one.
    o.add<Sprite>();
    auto& a = o.add<Animator>();
    AnimationClip clip;
    clip.length = 3;
    clip.tracks = {track(c.property, c.interpolation, keys)};
    a.set_clip(clip);
    a.advance(c.at);
    Vec3 got;
    // Rotation and opacity are single numbers taken from the key's x, so they are put into x and
    // the other two parts are compared with 0.
    switch (c.property) {
      case P::Position: got = o.position(); break;
      case P::LocalPosition: got = o.local_position(); break;
      case P::Scale: got = o.local_scale(); break;
      case P::Rotation: got = {o.local_rotation(), 0, 0}; break;
      default: got = {o.need<Sprite>().opacity(), 0, 0}; break;
    }
    EXPECT_NEAR(got.x, c.want.x, 1e-5);
    EXPECT_NEAR(got.y, c.want.y, 1e-5);
    EXPECT_NEAR(got.z, c.want.z, 1e-5);
  }
}

TEST_F(AnimatorTest, SpriteAndActiveTracks) {
  Sprite& s = walker->add<Sprite>();
  s.atlas = "hero";
  GameObject& lamp = t.scene().create("Lamp", walker);
  Animator& a =
      animate(2, false, {},
              {track(TrackProperty::Sprite, Interpolation::Step, {{0, {}, "art/hero_stand"}, {1, {}, "walk-2"}}),
               track(TrackProperty::Active, Interpolation::Step, {{0, {1, 0, 0}, ""}, {1.5f, {0, 0, 0}, ""}})});
  a.advance(0.5);
  EXPECT_EQ(s.image.id, "art/hero_stand");
  EXPECT_TRUE(walker->active_self());
  a.advance(0.6);
  EXPECT_EQ(s.image.id, "atlas/hero#walk-2");
  // Another writer's picture stays until the track reaches its next key.
  s.image.id = "art/other";
  // The clock is at 1.2 s here, with no key since 1 s, so the track has nothing new to write.
  a.advance(0.1);
  EXPECT_EQ(s.image.id, "art/other");
  // At 1.7 s the Active track has passed its key at 1.5 s. The walker itself is switched off, and
  // its child counts as inactive through it.
  a.advance(0.5);
  EXPECT_FALSE(walker->active_self());
  EXPECT_FALSE(lamp.active_in_hierarchy());
}

namespace {

// The second event names "Scanner" as its target and sits on the clip's last moment, so it tests
// delivery to another object and at the very end. The first scale key is a single number and the
// second a pair, so both short forms are read.
const char* kStation = R"(version: 1
objects:
  - name: Train
    position: [-8, 0]
    components:
      - Sprite: {image: art/train, atlas: train}
      - Recorder: {}
      - Animator:
          on_end: {op: Done}
          clip:
            length: 2
            tracks:
              - {property: position, keys: [[0, [-8, 0]], [2, [1.5, 0]]]}
              - {property: sprite, interpolation: step, keys: [[0, doors_shut], [2, doors_open]]}
              - {property: scale, keys: [[0, 1], [2, [2, 3]]]}
            events:
              - {time: 1, op: Mark, arg: 7}
              - {time: 2, op: Mark, arg: 8, target: Scanner}
  - name: Scanner
    components:
      - Recorder: {}
      - Animator: {play_on_start: false, clip: {length: 1, loop: true, events: [{time: 0.5, op: Mark, arg: 1}]}}
)";

}  // namespace

TEST(AnimatorFile, SceneFormPlaysTracksEventsAndEnd) {
  test_support::TestEngine t;
  declare(t.engine);
  auto result = load_scene_text(t.engine, kStation, "station.yaml");
  ASSERT_TRUE(result.ok()) << result.report();
  GameObject& train = t.scene().find("Train");
  GameObject& scanner = t.scene().find("Scanner");
  // Three seconds outlast the two-second clip. Mark8 goes to the scanner, so the train's own list
  // holds just Mark7 and the end call.
  t.driver.seconds(3);
  EXPECT_NEAR(train.position().x, 1.5f, 1e-5);
  EXPECT_EQ(train.local_scale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(train.need<Sprite>().image.id, "atlas/train#doors_open");
  EXPECT_EQ(train.need<Recorder>().calls, (Calls{"Mark7", "Done"}));
  EXPECT_EQ(scanner.need<Recorder>().calls, (Calls{"Mark8"}));
  // With play_on_start off the scanner has not moved, and receiving Mark8 from the train does not
  // start it.
  EXPECT_FALSE(scanner.need<Animator>().playing());

  // A copy calls its own end binding, not the original's.
  GameObject& copy = t.scene().copy(train);
  // Cleared so that the list holds the copy's own calls, whatever it had when it was made.
  copy.need<Recorder>().calls.clear();
  t.driver.seconds(3);
  EXPECT_EQ(copy.need<Recorder>().calls, (Calls{"Mark7", "Done"}));
  // Still two calls: had the copy kept the original's end binding, a second "Done" would have
  // landed here.
  EXPECT_EQ(train.need<Recorder>().calls.size(), 2u);

  t.engine.types().call(scanner, "Play", {});
  t.driver.seconds(2.1);
  // The second Mark8 comes from the copy, whose event still targets the scanner by design of the
  // scene text. The loop of 1 s then fires at 0.5 and 1.5 s within the 2.1 s.
  EXPECT_EQ(scanner.need<Recorder>().calls, (Calls{"Mark8", "Mark8", "Mark1", "Mark1"}));
}

TEST(AnimatorFile, MistakesAreReportedWithLineAndColumn) {
  struct Case {
    std::string fields;
    // Located by its first occurrence in the line, so it must be long enough to be unique up to
    // there: "{time: 0.5" is used where the error belongs to the whole event and not to its
    // number.
    std::string at;  // where the error points
    std::string message;
  };
  std::vector<Case> cases{
      {"{clip: {tracks: [{property: colour, keys: [[0, 1]]}]}}", "colour", "unknown track property 'colour'"},
      {"{clip: {length: -1}}", "-1", "the clip length must be 0 or more seconds"},
      {"{clip: {tracks: [{property: rotation, keys: [[-0.5, 10]]}]}}", "-0.5", "a key time must be 0 or more"},
      {"{clip: {tracks: [{property: rotation, keys: [[1, 0], [0.5, 10]]}]}}", "0.5", "keys go in time order"},
      {"{clip: {length: 1, events: [{time: 2, op: Mark}]}}", "2, op", "is past the clip's length of 1 s"},
      {"{clip: {events: [{time: -1, op: Mark}]}}", "-1", "an event time must be 0 or more"},
      {"{clip: {events: [{time: 1, op: Mark}, {time: 0.5, op: Mark}]}}", "{time: 0.5", "events go in time order"},
      {"{clip: {events: [{time: 0, op: Fly}]}}", "Fly", "no operation 'Fly' on 'Walker'"},
      {"{clip: {events: [{time: 0, op: Mark, target: Ghost}]}}", "Ghost", "no object named 'Ghost'"},
      {"{clip: {events: [{time: 0}]}}", "{time: 0}", "event without op"},
      {"{clip: {tracks: [{property: scale, interpolation: cubic, keys: [[0, 1]]}]}}", "cubic",
       "unknown interpolation 'cubic'"},
      {"{clip: {tracks: [{property: position, keys: [[0, up]]}]}}", "up", "expected [x, y] or [x, y, z]"},
      {"{clip: {tracks: [{property: position, keys: []}]}}", "[]", "a track needs keys"},
      {"{clip: {lenght: 2}}", "lenght", "unknown key 'lenght' of a clip"},
      {"{clip: {loop: true}}", "{loop", "a looping clip needs a length of at least 0.01 s"},
      {"{clip: {loop: true, length: 1e-45}}", "1e-45", "a looping clip needs a length of at least 0.01 s"},
      {"{clip: {length: .nan}}", ".nan", "not a finite number"},
      {"{clip: {tracks: [{property: opacity, keys: [[0, 1]]}]}}", "{tracks",
       "a opacity track needs a Sprite on 'Walker'"},
      {"{clip: {tracks: [{property: active, interpolation: linear, keys: [[0, true]]}]}}", "linear",
       "active tracks switch at their keys"},
      {"{on_end: {op: Nope}}", "Nope", "no operation 'Nope' on 'Walker'"},
      {"{play_on_start: maybe}", "maybe", "expected true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    test_support::TestEngine t;
    declare(t.engine);
    std::string line = "      - Animator: " + c.fields;
    std::string text = "version: 1\nobjects:\n  - name: Walker\n    components:\n      - Recorder: {}\n" + line + "\n";
    auto result = load_scene_text(t.engine, text, "bad.yaml");
    // Exactly one error is required, so one mistake must not set off further messages.
    ASSERT_EQ(result.errors.size(), 1u) << result.report();
    const LoadError& e = result.errors.at(0);
    EXPECT_EQ(e.line, 6);
    // Columns count from 1 and find() from 0, hence the added 1.
    EXPECT_EQ(e.column, static_cast<int>(line.find(c.at)) + 1) << e.text();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.text();
    // What could be built still is, and runs without faults.
    ASSERT_NE(t.scene().try_find("Walker"), nullptr);
    t.frames(10);
  }
}

namespace {

// A train that pulls in and, at the clip's last frame, stops its own timeline and
// sets its place with a zero-time tween.
struct Train : Behaviour {
  void railstop() {
    // The animator is stopped first, so that the position set next is not overwritten by the
    // track.
    object().need<Animator>().set_enabled(false);
    tween::move_x(object(), 1.5f, 0);
  }
};

}  // namespace

// The track ends at x 1 and the handler sets 1.5, so the final x tells which of the two wrote
// last. The handler runs on the frame that reaches the end, the same frame in which the track
// would write its last key.
TEST(AnimatorFile, EventThatStopsItsClipKeepsWhatTheHandlerSet) {
  test_support::TestEngine t;
  platform::Registry(t.engine.types()).behaviour<Train>("Train").op("railstop", &Train::railstop);
  auto result = load_scene_text(t.engine, R"(version: 1
objects:
  - name: train
    components:
      - Train: {}
      - Animator:
          clip:
            length: 2
            tracks: [{property: position, keys: [[0, [-8, 0]], [2, [1, 0]]]}]
            events: [{time: 2, op: railstop}]
)",
                                "train.yaml");
  ASSERT_TRUE(result.ok()) << result.report();
  GameObject& train = t.scene().find("train");
  t.driver.seconds(1);
  // Halfway through the clip: -8 plus half of the 9 units to x 1 is -3.5.
  EXPECT_NEAR(train.position().x, -3.5f, 1e-3);
  t.driver.seconds(2);
  EXPECT_EQ(train.position().x, 1.5f);
  EXPECT_FALSE(train.need<Animator>().enabled());
}
