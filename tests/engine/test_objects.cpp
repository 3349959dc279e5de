// Objects, transforms, hierarchy, lookups and removal.
#include <gtest/gtest.h>

#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Checks how objects are placed, found and removed, with Marker as a plain component to look up.
// Most tests build a few objects, change one thing and compare what the scene returns before and
// after a frame, because removal hides an object at once but frees it later. The last test
// compares the scene's by-type lookup with a full walk after each change.
struct Marker : Behaviour {
  int value = 0;
};

// Rotation and scale go through float arithmetic, so positions are compared within 1e-4.
void expect_near(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST(Objects, WorldTransformThroughScaledRotatedParent) {
  test_support::TestEngine t;
  GameObject& parent = t.scene().create("P");
  parent.set_local_position({2, 1, 0});
  parent.set_local_rotation(90);
  parent.set_local_scale({2, 2, 1});
  GameObject& child = t.scene().create("C", &parent);
  // Scale comes first, then rotation, then the parent's position: (1, 0) becomes (2, 0), then (0,
  // 2), then (2, 3).
  child.set_local_position({1, 0, 0});
  expect_near(child.position(), {2, 3, 0});
  EXPECT_FLOAT_EQ(child.rotation(), 90);
  // The inverse path: (0, 0) less (2, 1) is (-2, -1), turned back by 90 degrees it is (-1, 2), and
  // halved it is (-0.5, 1).
  child.set_position({0, 0, 0});
  expect_near(child.position(), {0, 0, 0});
  expect_near(child.local_position(), {-0.5f, 1, 0});
}

TEST(Objects, ReparentKeepsWorldPosition) {
  test_support::TestEngine t;
  GameObject& a = t.scene().create("A");
  a.set_local_position({3, 0, 0});
  a.set_local_scale({0.5f, 0.5f, 1});
  GameObject& b = t.scene().create("B");
  b.set_local_position({1, 1, 0});
  // The parent's half scale has to be made up for in b's local values: world (1, 1) under a parent
  // at (3, 0) is local (-4, 2) with scale 2.
  b.set_parent(&a);
  expect_near(b.position(), {1, 1, 0});
  expect_near(b.lossy_scale(), {1, 1, 1});
  EXPECT_EQ(&a.child(0), &b);
  b.set_parent(nullptr);
  expect_near(b.position(), {1, 1, 0});
  EXPECT_EQ(a.child_count(), 0u);
  EXPECT_THROW(a.child(0), Missing);
}

TEST(Objects, FindSeesActiveObjectsOnlyIncludingPersistent) {
  test_support::TestEngine t;
  GameObject& root = t.scene().create("Root");
  GameObject& hidden = t.scene().create("Beep", &root);
  GameObject& music = t.scene().create("BGS");
  t.scene().make_persistent(music);
  EXPECT_EQ(&t.scene().find("Beep"), &hidden);
  // Beep is hidden through its parent; its own active flag is not touched. find_any still reaches
  // it by path.
  root.set_active(false);
  EXPECT_THROW(t.scene().find("Beep"), Missing);
  EXPECT_EQ(t.scene().find_any("Root/Beep"), &hidden);
  EXPECT_EQ(&t.scene().find("BGS"), &music);
  hidden.set_tag("Tag1");
  EXPECT_TRUE(t.scene().find_all_with_tag("Tag1").empty());
  root.set_active(true);
  EXPECT_EQ(t.scene().find_all_with_tag("Tag1").size(), 1u);
}

TEST(Objects, RemovalIsDeferredAndHandlesGoStale) {
  test_support::TestEngine t;
  GameObject& o = t.scene().create("Gone");
  GameObject& kid = t.scene().create("Kid", &o);
  // The ids are taken first, since the references must not be used once the frame has freed the
  // objects.
  ObjectId id = o.id(), kid_id = kid.id();
  t.scene().remove(o);
  EXPECT_EQ(t.scene().get(id), nullptr);  // invisible at once
  EXPECT_THROW(t.scene().find("Kid"), Missing);
  t.frames(1);
  EXPECT_EQ(t.scene().get(kid_id), nullptr);
  // A new object may reuse the slot; the old handle must not see it.
  GameObject& fresh = t.scene().create("Fresh");
  EXPECT_EQ(t.scene().get(id), nullptr);
  EXPECT_NE(t.scene().get(fresh.id()), nullptr);
}

TEST(Objects, RemoveAfterDelayAndComponentRemoval) {
  test_support::TestEngine t;
  GameObject& o = t.scene().create("Later");
  Marker& m = o.add<Marker>();
  ComponentId mid = m.id();
  o.remove(m);
  EXPECT_EQ(o.get<Marker>(), nullptr);
  EXPECT_FALSE(t.scene().alive(mid));
  t.scene().remove_after(o, 0.5);
  // The counts fit a step of 1/60 s: 29 frames make 0.483 s and 31 make 0.517 s. The exact
  // boundary at 30 is left out, so rounding cannot decide the test.
  t.frames(29);
  EXPECT_NE(t.scene().get(o.id()), nullptr);
  t.frames(2);
  // Looked up by name, because o no longer refers to a live object.
  EXPECT_EQ(t.scene().try_find("Later"), nullptr);
}

TEST(Objects, NeedThrowsMissingNamingTheObject) {
  test_support::TestEngine t;
  GameObject& o = t.scene().create("Panel");
  try {
    o.need<Marker>();
    // Reached only if need returned instead of throwing.
    FAIL();
  } catch (const Missing& m) {
    EXPECT_NE(std::string(m.what()).find("Marker on 'Panel'"), std::string::npos);
  }
}

namespace {

// Not a Component, so a lookup for it has to find components by an interface they also inherit.
struct Labelled {
  virtual ~Labelled() = default;
};
// Derives from Marker, so it must appear in lookups for Marker as well as for itself.
struct Special : Marker {};
struct LabelledMarker : Marker, Labelled {};
struct Plain : Component {};

// What the by-type lookup must match: a walk over every object and component.
template <class T>
std::vector<T*> walked(const Scene& scene) {
  std::vector<T*> out;
  scene.for_each([&](GameObject& o) {
    // An inactive parent hides the object too, so the whole hierarchy is asked, not the object's
    // own flag.
    if (!o.active_in_hierarchy()) return;
    for (auto& c : o.components())
      if (!c->removed() && c->enabled())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

// The lists hold pointers, so equality means the same components in the same order. The four types
// cover a base, a derived type, an interface and everything; the trace names the failing step.
void expect_walk_order(const Scene& scene, const char* step) {
  SCOPED_TRACE(step);
  EXPECT_EQ(scene.live_components<Marker>(), walked<Marker>(scene));
  EXPECT_EQ(scene.live_components<Special>(), walked<Special>(scene));
  EXPECT_EQ(scene.live_components<Labelled>(), walked<Labelled>(scene));
  EXPECT_EQ(scene.live_components<Component>(), walked<Component>(scene));
}

}  // namespace

TEST(Objects, LiveComponentsFollowSceneOrderThroughEveryChange) {
  test_support::TestEngine t;
  // Plain is not registered here, yet the lookup for Component must still list it.
  Registry r(t.engine.types());
  r.behaviour<Marker>("Marker");
  r.behaviour<Special>("Special");
  r.behaviour<LabelledMarker>("LabelledMarker");
  Scene& s = t.scene();
  GameObject& a = s.create("A");
  GameObject& b = s.create("B");
  GameObject& a1 = s.create("A1", &a);
  // Attached out of scene order, so the index's own order is not the answer.
  Special& late = a1.add<Special>();
  b.add<LabelledMarker>();
  a.add<Plain>();
  a.add<Marker>();
  Marker& on_b = b.add<Marker>();
  a1.add<LabelledMarker>();
  expect_walk_order(s, "built");
  ASSERT_EQ(s.live_components<Marker>().size(), 5u);
  // A's Marker was the third of the five to be attached, but A comes first in the scene.
  EXPECT_EQ(s.live_components<Marker>().front(), a.get<Marker>());

  a1.set_parent(&b);
  expect_walk_order(s, "reparented");
  s.make_persistent(a);
  expect_walk_order(s, "persistent root");
  on_b.set_enabled(false);
  expect_walk_order(s, "disabled");
  // A1 now sits under B, so its Special disappears with B.
  b.set_active(false);
  expect_walk_order(s, "deactivated");
  EXPECT_TRUE(s.live_components<Special>().empty());
  b.set_active(true);
  // Copies B with A1 below it while Special is still attached; the final count depends on that.
  s.copy(b, &a);
  expect_walk_order(s, "copied");
  a1.remove(late);
  expect_walk_order(s, "component removed");
  GameObject& orphan = s.create("Orphan", &a1);
  orphan.add<Special>();
  s.remove(a1);
  // Created under a parent already marked for removal, so it must not show up either.
  s.create("UnderRemoved", &a1).add<Special>();
  expect_walk_order(s, "object removed");
  t.frames(1);
  expect_walk_order(s, "freed");
  s.create("Fresh").add<Special>();
  expect_walk_order(s, "slot reused");
  s.clear_non_persistent();
  expect_walk_order(s, "scene cleared");
  // The persistent A and the copy of B under it (its disabled Marker left out).
  EXPECT_EQ(s.live_components<Marker>().size(), 4u);
}
