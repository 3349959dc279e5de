// Typed component references and component copies: a reference sees a removed
// component as missing; scene files fill references and say when the object lacks the
// type; a copy keeps what the component shows and starts its own bookkeeping afresh.
#include <gtest/gtest.h>

#include "platform/anim/Animator.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/References.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

struct Holder : Behaviour {
  ComponentRef<BoxCollider> box;
};

void declare(Engine& e) { Registry(e.types()).behaviour<Holder>("Holder").field("box", &Holder::box); }

}  // namespace

TEST(References, ARemovedComponentIsMissingNotDangling) {
  test_support::TestEngine t;
  GameObject& o = t.scene().create("Box");
  ComponentRef<BoxCollider> ref = o.add<BoxCollider>();
  EXPECT_TRUE(ref);
  o.remove(ref.get());
  t.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref.get(), Missing);
  // A new component on the same object is another component.
  o.add<BoxCollider>();
  EXPECT_EQ(ref.try_get(), nullptr);
  EXPECT_THROW(require(ref), Missing);
}

TEST(References, SceneFilesFillThemOrSayWhatIsMissing) {
  test_support::TestEngine t;
  declare(t.engine);
  auto good = load_scene_text(t.engine, R"(version: 1
objects:
  - name: Main
    components:
      - Holder: {box: Box}
  - name: Box
    components:
      - BoxCollider: {size: [2, 1]}
)",
                              "good.yaml");
  ASSERT_TRUE(good.ok()) << good.report();
  EXPECT_EQ(t.scene().find("Main").need<Holder>().box->size.x, 2.0f);

  auto bad = load_scene_text(t.engine, R"(version: 1
objects:
  - name: Main
    components:
      - Holder: {box: Plain}
  - name: Plain
)",
                             "bad.yaml");
  ASSERT_EQ(bad.errors.size(), 1u) << bad.report();
  EXPECT_EQ(bad.errors[0].line, 5);
  EXPECT_NE(bad.errors[0].message.find("has no"), std::string::npos) << bad.errors[0].message;
}

TEST(References, ACopyKeepsItsFieldsAndStartsItsOwnBookkeeping) {
  test_support::TestEngine t;
  GameObject& o = t.scene().create("Walker");
  auto& box = o.add<BoxCollider>();
  box.size = {3, 1};
  box.trigger = true;
  auto& sound = o.add<Sound>();
  sound.clip = "click_a";
  auto& anim = o.add<Animator>();
  anim.clip.length = 2;
  anim.clip.loop = true;
  anim.play();
  t.frames(30);
  ASSERT_GT(anim.time(), 0.0);

  GameObject& copy = t.scene().copy(o, nullptr);
  t.frames(1);
  EXPECT_EQ(copy.need<BoxCollider>().size, (Vec2{3, 1}));
  EXPECT_TRUE(copy.need<BoxCollider>().trigger);
  EXPECT_EQ(copy.need<Sound>().clip, "click_a");
  EXPECT_EQ(copy.need<Sound>().voice(), 0);
  EXPECT_LT(copy.need<Animator>().time(), anim.time());
  EXPECT_TRUE(copy.need<BoxCollider>().id() != box.id());
}
