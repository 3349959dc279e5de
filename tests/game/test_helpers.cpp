// The feedback helpers and the drag component, on the real feedback piece.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "helpers/Drag.hpp"
#include "helpers/HelpersRegistry.hpp"
#include "helpers/morvek.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Sprite.hpp"
#include "support/TestEngine.hpp"

using morvek_namespace::morvek;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

struct Feedback : test_support::TestEngine {
  Feedback() {
    platform::Registry registry(engine.types());
    register_helper_behaviours(registry);
    auto result = platform::load_scene_file(engine, std::filesystem::path(METRO_ASSET_DIR) / "scenes" / "feedback.yaml");
    EXPECT_TRUE(result.ok()) << result.report();
  }
  std::vector<std::string> playing_clicks() {
    std::vector<std::string> names;
    for (int n = 1; n <= 18; ++n)
      if (scene().find(morvek::click_name(n)).need<platform::Sound>().is_playing()) names.push_back(morvek::click_name(n));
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
  for (int i = 0; i < 1800; ++i) {
    morvek::click(f.engine);
    auto names = f.playing_clicks();
    ASSERT_EQ(names.size(), 1u);
    ++seen[names.front()];
    f.stop_all_sounds();
  }
  EXPECT_EQ(seen.size(), 18u);
  for (auto& [name, count] : seen) EXPECT_GT(count, 50) << name;  // about 100 each
}

TEST(Morvek, HitBurstsWhereTheObjectWasAtTheCall) {
  Feedback f;
  GameObject& a = f.scene().create("A");
  GameObject& b = f.scene().create("B");
  a.set_position({1, 2, 0});
  b.set_position({-3, 1, 0});
  morvek::hit(f.engine, a);
  morvek::hit(f.engine, "B");
  b.set_position({5, 5, 0});
  f.frames(1);
  EXPECT_EQ(f.scene().find("Hit_03").position(), (Vec3{-3, 1, 0}));
  EXPECT_TRUE(f.burst("Hit_03"));
}

TEST(Morvek, CelebrationBurstsStartTheirSoundsAndEmitters) {
  Feedback f;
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

struct DragRig : test_support::TestEngine {
  GameObject& strip;
  GameObject& item;
  DragRig() : strip(scene().create("floor")), item(scene().create("Item1")) {
    platform::Registry registry(engine.types());
    register_helper_behaviours(registry);
    strip.add<platform::BoxCollider>().size = {21.4f, 8.0f};
    for (int i = 0; i < 5; ++i) {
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
  bool buttons_enabled() {
    for (int i = 0; i < 5; ++i)
      if (!strip.child(i).need<platform::TapButton>().enabled()) return false;
    return true;
  }
};

}  // namespace

TEST(Drag, StripSlidesSidewaysWithinItsRangeAndItsButtonsComeBack) {
  DragRig r;
  r.driver.press({0, -3});
  EXPECT_FALSE(r.buttons_enabled());
  r.driver.move({30, 5});
  EXPECT_EQ(r.strip.position(), (Vec3{4.7f, 0, 0}));
  r.driver.move({-30, -9});
  EXPECT_EQ(r.strip.position(), (Vec3{-4.7f, 0, 0}));
  r.driver.move({-1, 2});
  EXPECT_FLOAT_EQ(r.strip.position().x, -1.0f);
  EXPECT_FLOAT_EQ(r.strip.position().y, 0.0f);
  r.driver.release({-1, 2});
  EXPECT_TRUE(r.buttons_enabled());
  EXPECT_FLOAT_EQ(r.strip.position().x, -1.0f);  // stays where let go
}

TEST(Drag, AnyOtherObjectFollowsTheFingerThenGoesHomeAtDepthZero) {
  DragRig r;
  r.driver.press({2.2f, -0.9f});
  r.driver.move({4.2f, 1.1f});
  EXPECT_NEAR(r.item.position().x, 4.0f, 1e-5);
  EXPECT_NEAR(r.item.position().y, 1.0f, 1e-5);
  EXPECT_EQ(r.item.local_scale(), (Vec3{1, 1, 1}));
  r.driver.release({4.2f, 1.1f});
  EXPECT_EQ(r.item.position(), (Vec3{2, -1, 0}));
}

TEST(Drag, RemovedDragRunsNoPendingRelease) {
  DragRig r;
  r.driver.press({2.2f, -0.9f});
  r.driver.move({4.2f, 1.1f});
  r.item.remove(r.item.need<Drag>());
  r.driver.release({4.2f, 1.1f});
  EXPECT_NEAR(r.item.position().x, 4.0f, 1e-5);  // not sent home
}
