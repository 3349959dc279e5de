// Routines and delayed calls: exact timing, time scale, and ending with their owner.
#include <gtest/gtest.h>

#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Routines that leave their progress in public fields, so a test can run frames from outside and
// read how far each one has come.
struct Waiter : Behaviour {
  std::vector<double> stamps;
  int steps = 0;
  bool flag = false;
  // Stamps the clock on both sides of the wait: the first stamp lands while start_routine runs,
  // the second when the routine is resumed.
  Routine two_seconds() {
    stamps.push_back(engine().clock().time());
    co_await wait(2.0);
    stamps.push_back(engine().clock().time());
  }
  Routine frames() {
    ++steps;
    co_await next_frame();
    ++steps;
    // The condition reads flag through this when it is checked, so a test releases the routine by
    // setting the field.
    co_await until([this] { return flag; });
    ++steps;
  }
  Routine forever() {
    for (;;) {
      ++steps;
      co_await wait(0.5);
    }
  }
};

}  // namespace

TEST(Routines, WaitResumesOnTheFrameThatReachesTheTime) {
  test_support::TestEngine t;
  auto& w = t.scene().create("W").add<Waiter>();
  w.start_routine(w.two_seconds());
  ASSERT_EQ(w.stamps.size(), 1u);  // ran synchronously up to the wait
  // The counts imply 1/60 s a frame: 119 frames reach about 1.983 s, and the 120th reaches 2.0.
  t.frames(119);
  EXPECT_EQ(w.stamps.size(), 1u);
  t.frames(1);
  ASSERT_EQ(w.stamps.size(), 2u);
  EXPECT_NEAR(w.stamps[1], 2.0, 1e-9);
}

TEST(Routines, NextFrameAndUntil) {
  test_support::TestEngine t;
  auto& w = t.scene().create("W").add<Waiter>();
  w.start_routine(w.frames());
  EXPECT_EQ(w.steps, 1);
  t.frames(1);
  EXPECT_EQ(w.steps, 2);
  t.frames(5);
  EXPECT_EQ(w.steps, 2);
  w.flag = true;
  t.frames(1);
  EXPECT_EQ(w.steps, 3);
}

TEST(Routines, TimeScaleZeroFreezesWaitsAndCalls) {
  test_support::TestEngine t;
  auto& w = t.scene().create("W").add<Waiter>();
  int calls = 0;
  w.start_routine(w.two_seconds());
  w.invoke(1.0, [&] { ++calls; });
  t.engine.clock().set_time_scale(0);
  // At normal speed 300 frames would be 5 s, well past both the 1.0 call and the 2.0 wait.
  t.frames(300);
  EXPECT_EQ(w.stamps.size(), 1u);
  EXPECT_EQ(calls, 0);
  t.engine.clock().set_time_scale(1);
  // 120 frames are just the full 2 s, so time spent frozen may neither shorten nor lengthen the
  // wait.
  t.frames(120);
  EXPECT_EQ(w.stamps.size(), 2u);
  EXPECT_EQ(calls, 1);
}

TEST(Routines, EndWithBehaviourObjectDeactivationAndScene) {
  struct Case {
    const char* what;
    std::function<void(test_support::TestEngine&, GameObject&, Waiter&)> end;
  };
  std::vector<Case> cases{
      {"component removed", [](auto&, GameObject& o, Waiter& w) { o.remove(w); }},
      {"object removed", [](auto& t, GameObject& o, Waiter&) { t.scene().remove(o); }},
      {"object deactivated", [](auto&, GameObject& o, Waiter&) { o.set_active(false); }},
      {"routines stopped", [](auto&, GameObject&, Waiter& w) { w.stop_all_routines(); }},
      {"scene cleared", [](auto& t, GameObject&, Waiter&) { t.scene().clear_non_persistent(); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TestEngine t;
    GameObject& o = t.scene().create("W");
    auto& w = o.add<Waiter>();
    int* steps = &w.steps;
    w.start_routine(w.forever());
    // About 0.517 s, just past one wait of 0.5: steps is 1 from the start and 2 after the first
    // resume.
    t.frames(31);
    int seen = *steps;
    EXPECT_EQ(seen, 2);
    const ObjectId id = o.id();  // o may be freed below
    c.end(t, o, w);
    int before = t.scene().get(id) ? *steps : seen;
    // Two seconds would give a live routine four more steps, so an unchanged count means it ended.
    t.frames(120);
    if (t.scene().get(id) && t.scene().get(id)->get<Waiter>()) {
      EXPECT_EQ(*steps, before);
    }
    // Either gone or frozen: no suspended routine is left running.
    EXPECT_EQ(t.engine.scheduler().routine_count(), 0u);
  }
}

TEST(Routines, StopThenStartInTheSameFrameKeepsTheNewRoutine) {
  test_support::TestEngine t;
  auto& w = t.scene().create("W").add<Waiter>();
  w.start_routine(w.forever());
  w.stop_all_routines();
  w.start_routine(w.two_seconds());
  t.frames(120);
  EXPECT_EQ(w.stamps.size(), 2u);
  // One step from the synchronous start and none after: the stop reached the first routine but not
  // its successor.
  EXPECT_EQ(w.steps, 1);
}

TEST(Routines, MissingInsideARoutineEndsItWithOneWarning) {
  struct Faulty : Behaviour {
    int reached = 0;
    Routine run() {
      co_await wait(0.1);
      ++reached;
      // The lookup throws here, so the second increment is not reached. The throw ends this
      // routine but must not escape from t.frames, which would fail the test.
      scene().find("Nope");
      ++reached;
    }
  };
  test_support::TestEngine t;
  auto& f = t.scene().create("F").add<Faulty>();
  f.start_routine(f.run());
  t.frames(20);
  EXPECT_EQ(f.reached, 1);
  EXPECT_TRUE(t.engine.log().mentions("missing object 'Nope'"));
  EXPECT_EQ(t.engine.scheduler().routine_count(), 0u);
}
