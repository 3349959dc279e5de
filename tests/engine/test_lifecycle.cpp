// Behaviour hook order, enabling during a frame, and the fault boundary.
#include <gtest/gtest.h>

#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Records behaviour hooks as "who.hook" lines in a log owned by the test, so a whole life can be
// compared as one list. The log pointer starts null and is used without a check, so it must be set
// before the first hook runs; the tests do this inside a scene batch or on an inactive object.
// Further behaviours, local to their tests, spawn objects or fail on purpose to show when a
// newcomer joins the frame and how far an error in a hook spreads.
struct Recorder : Behaviour {
  std::vector<std::string>* out = nullptr;
  std::string who;
  void rec(const std::string& hook) { out->push_back(who + "." + hook); }
  void awake() override { rec("awake"); }
  void on_enable() override { rec("on_enable"); }
  void start() override { rec("start"); }
  void update() override { rec("update"); }
  void on_disable() override { rec("on_disable"); }
  void on_destroy() override { rec("on_destroy"); }
};

// Sets the log only after adding the component, so the object must be inactive when this is
// called. On an active one, awake could run while the pointer is still null.
Recorder& recorder(GameObject& o, std::vector<std::string>& log, std::string who) {
  auto& r = o.add<Recorder>();
  r.out = &log;
  r.who = std::move(who);
  return r;
}

}  // namespace

TEST(Lifecycle, DocumentedOrderOverAWholeLife) {
  std::vector<std::string> log;  // outlives the engine, whose shutdown still runs hooks
  test_support::TestEngine t;
  GameObject& o = t.scene().create("O");
  // Wired before the hooks run, as the scene loader does.
  t.scene().begin_batch();
  // The batch holds the hooks back until it ends, which leaves time to set the log on an object
  // that is already active.
  Recorder& r = o.add<Recorder>();
  r.out = &log;
  r.who = "r";
  t.scene().end_batch();
  t.frames(2);
  o.set_active(false);
  o.set_active(true);
  t.scene().remove(o);
  t.frames(1);
  // Awake and start appear once each: switching the object off and on repeats only on_disable and
  // on_enable. Removal disables first and then destroys.
  std::vector<std::string> want{"r.awake",      "r.on_enable", "r.start",      "r.update",    "r.update",
                                "r.on_disable", "r.on_enable", "r.on_disable", "r.on_destroy"};
  EXPECT_EQ(log, want);
}

TEST(Lifecycle, InactiveObjectWakesWhenActivated) {
  std::vector<std::string> log;  // outlives the engine, whose shutdown still runs hooks
  test_support::TestEngine t;
  GameObject& o = t.scene().create("O");
  o.set_active(false);
  Recorder& r = recorder(o, log, "r");
  t.frames(1);
  EXPECT_TRUE(log.empty());
  o.set_active(true);
  // Both hooks run inside the activation itself, before any frame. Start waits for the next frame,
  // where it comes ahead of the first update.
  EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.on_enable"}));
  t.frames(1);
  EXPECT_EQ(log.back(), "r.update");
  EXPECT_TRUE(r.started());
}

TEST(Lifecycle, AddedDuringUpdateStartsNextFrameAndDisabledGetsNoUpdate) {
  struct Spawner : Behaviour {
    std::vector<std::string>* out = nullptr;
    bool done = false;
    void update() override {
      // Spawns once only; a second "Late" would add its own lines to the log in the next frame.
      if (done) return;
      done = true;
      GameObject& late = object().scene().create("Late");
      // Kept inactive until the log is set, then activated within this same update.
      late.set_active(false);
      recorder(late, *out, "late");
      late.set_active(true);
    }
  };
  std::vector<std::string> log;  // outlives the engine, whose shutdown still runs hooks
  test_support::TestEngine t;
  auto& s = t.scene().create("S").add<Spawner>();
  s.out = &log;
  t.frames(1);
  // The newcomer is awake at once but gets neither start nor update in the frame that made it.
  EXPECT_EQ(log, (std::vector<std::string>{"late.awake", "late.on_enable"}));
  t.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late.awake", "late.on_enable", "late.start", "late.update"}));
  auto& late = t.scene().find("Late").need<Recorder>();
  late.set_enabled(false);
  t.frames(1);
  // A frame has passed since the disabling, so an update would now stand last in the log.
  EXPECT_EQ(log.back(), "late.on_disable");
}

TEST(FaultBoundary, MissingEndsOnlyTheHandlerAndWorkBeforeItStays) {
  struct Faulty : Behaviour {
    int before = 0, after = 0;
    void update() override {
      ++before;
      // The lookup throws, which leaves the rest of the handler undone but keeps the increment
      // above.
      scene().find("Beep");  // not in the scene
      ++after;
    }
  };
  struct Fine : Behaviour {
    int updates = 0;
    void update() override { ++updates; }
  };
  test_support::TestEngine t;
  auto& f = t.scene().create("Main").add<Faulty>();
  auto& ok = t.scene().create("Other").add<Fine>();
  t.frames(3);
  // The behaviour stays enabled after a fault: its handler is entered again in each of the three
  // frames, and the other object's updates go on too.
  EXPECT_EQ(f.before, 3);
  EXPECT_EQ(f.after, 0);
  EXPECT_EQ(ok.updates, 3);
  // Logged once, naming the behaviour, the hook and what was missing.
  EXPECT_EQ(t.engine.log().count("Faulty.update on 'Main': missing object 'Beep'"), 1u);
}

TEST(FaultBoundary, ListIndexFromSceneDataIsCaughtToo) {
  struct Indexer : Behaviour {
    std::vector<int> items{1, 2};
    // Index 5 in a list of two makes at() throw, which the boundary can catch. Plain brackets
    // would be undefined behaviour and throw nothing.
    void start() override { (void)items.at(5); }
  };
  test_support::TestEngine t;
  t.scene().create("I").add<Indexer>();
  t.frames(1);
  EXPECT_TRUE(t.engine.log().mentions("Indexer.start on 'I': missing list entry"));
}
