// Physics: gravity on dynamic bodies only; trigger entries once per entry, only with a
// rigid body in the pair, never for disabled or inactive colliders, delivered after
// the step in order, through the fault boundary, and safe when objects go.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Records who was met, in the order the calls arrive. The two flags turn the same handler into one
// that faults or one that removes the object it meets.
struct Contacts : Behaviour {
  std::vector<std::string> entered;
  bool remove_other = false;
  bool fail = false;
  void on_trigger_enter(GameObject& other) override {
    // No object has this name, so find throws before the push_back below; a faulting handler
    // therefore leaves entered empty.
    if (fail) scene().find("Nowhere");
    entered.push_back(other.name());
    // The name is stored before the removal, so nothing reads other once it has been given up.
    if (remove_other) scene().remove(other);
  }
};

using Names = std::vector<std::string>;

// The basket trigger is 2 wide at the origin and items are 0.5 wide, so on the x axis they overlap
// while the item's centre is less than 1 + 0.25 = 1.25 away. The x values in the tests are chosen
// around that limit.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    basket = &t.scene().create("Basket");
    basket_collider = &basket->add<BoxCollider>();
    basket_collider->size = {2, 2};
    basket_collider->trigger = true;
    basket_hits = &basket->add<Contacts>();
    item = &make_item("Item", {5, 0});
  }
  // The body is kinematic so that gravity does not move an item while a test places it by hand.
  GameObject& make_item(const std::string& name, Vec2 at, bool body = true) {
    GameObject& o = t.scene().create(name);
    o.set_position({at.x, at.y, 0});
    o.add<BoxCollider>().size = {0.5f, 0.5f};
    if (body) o.add<Rigidbody>().kinematic = true;
    o.add<Contacts>();
    return o;
  }
  // Runs one frame after the move, so the entry has already been delivered when this returns.
  void put(GameObject& o, float x) {
    o.set_position({x, 0, 0});
    t.frames(1);
  }
  test_support::TestEngine t;
  GameObject* basket = nullptr;
  BoxCollider* basket_collider = nullptr;
  Contacts* basket_hits = nullptr;
  GameObject* item = nullptr;
};

}  // namespace

TEST_F(PhysicsTest, EntryOncePerEntryOnBothObjects) {
  t.frames(3);
  put(*item, 0.5f);
  EXPECT_EQ(basket_hits->entered, (Names{"Item"}));
  EXPECT_EQ(item->need<Contacts>().entered, (Names{"Basket"}));
  t.frames(30);  // staying inside is no new entry
  put(*item, -0.5f);
  EXPECT_EQ(basket_hits->entered.size(), 1u);
  // The item's left edge is at 1.25 - 0.25 = 1, exactly the basket's right edge. That ends the
  // contact, so 0.9 on the next line counts as a second entry.
  put(*item, 1.25f);  // edges touching is outside
  put(*item, 0.9f);
  EXPECT_EQ(basket_hits->entered, (Names{"Item", "Item"}));
  EXPECT_EQ(item->need<Contacts>().entered.size(), 2u);
}

TEST_F(PhysicsTest, EntryNeedsARigidBodyOnEitherSide) {
  struct Case {
    const char* name;
    bool on_item, on_basket, body_enabled;
    size_t want;
  };
  // The last case shows that a disabled body counts as no body at all.
  std::vector<Case> cases{{"item", true, false, true, 1},
                          {"basket", false, true, true, 1},
                          {"neither", false, false, true, 0},
                          {"disabled body", true, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, where both objects overlap at the origin from the first
    // frame.
    test_support::TestEngine fresh;
    GameObject& b = fresh.scene().create("Basket");
    auto& trigger = b.add<BoxCollider>();
    trigger.size = {2, 2};
    trigger.trigger = true;
    auto& hits = b.add<Contacts>();
    if (c.on_basket) b.add<Rigidbody>().kinematic = true;
    GameObject& o = fresh.scene().create("Thing");
    o.add<BoxCollider>().size = {1, 1};
    if (c.on_item) o.add<Rigidbody>().set_enabled(c.body_enabled);
    fresh.frames(2);
    EXPECT_EQ(hits.entered.size(), c.want);
  }
}

TEST_F(PhysicsTest, DynamicBodiesFallKinematicOnesStay) {
  GameObject& stone = make_item("Stone", {0, 10});
  Rigidbody& body = stone.need<Rigidbody>();
  body.kinematic = false;
  GameObject& feather = make_item("Feather", {3, 10});
  feather.need<Rigidbody>().kinematic = false;
  feather.need<Rigidbody>().gravity_scale = 0.5f;
  GameObject& held = make_item("Held", {6, 10});
  t.driver.seconds(1);
  EXPECT_NEAR(body.velocity.y, -9.81f, 0.01f);
  // Half of 9.81 is 4.905, so the stone should be near 5.095. The tolerance leaves room for motion
  // summed in steps instead of the exact formula.
  EXPECT_NEAR(stone.position().y, 10 - 0.5f * 9.81f, 0.1f);
  // With half the gravity the drop is about 2.45, to near 7.55.
  EXPECT_NEAR(feather.position().y, 10 - 0.25f * 9.81f, 0.05f);
  EXPECT_EQ(held.position().y, 10);
  // Time scale 0 stops the fall; making the body kinematic again holds it.
  t.engine.clock().set_time_scale(0);
  float y = stone.position().y;
  t.frames(30);
  EXPECT_EQ(stone.position().y, y);
  t.engine.clock().set_time_scale(1);
  // No frame may run between restoring the time scale and this line, or the stone would fall and
  // no longer match the saved y.
  body.kinematic = true;
  t.frames(30);
  EXPECT_EQ(stone.position().y, y);
}

TEST_F(PhysicsTest, FallingBodyEntersATriggerBelowOnce) {
  item->set_position({0, 3, 0});
  item->need<Rigidbody>().kinematic = false;
  // Free fall for two seconds covers about 19.6, from 3 to below -16, so the item has certainly
  // left the basket, which spans -1 to 1.
  t.driver.seconds(2);  // falls through the basket and out below it
  EXPECT_LT(item->position().y, -2);
  EXPECT_EQ(basket_hits->entered, (Names{"Item"}));
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersDoNotEnter) {
  item->need<BoxCollider>().set_enabled(false);
  put(*item, 0);
  t.frames(5);
  EXPECT_TRUE(basket_hits->entered.empty());
  // Switched on while inside: it starts to overlap now.
  item->need<BoxCollider>().set_enabled(true);
  t.frames(1);
  EXPECT_EQ(basket_hits->entered.size(), 1u);

  GameObject& other = make_item("Other", {5, 0});
  other.set_active(false);
  put(other, 0);
  EXPECT_EQ(basket_hits->entered.size(), 1u);
  // Switched off before Other becomes active, so Other is inside without entering. This also ends
  // the contact with Item.
  basket_collider->set_enabled(false);
  other.set_active(true);
  t.frames(3);
  EXPECT_EQ(basket_hits->entered.size(), 1u);
  basket_collider->set_enabled(true);
  t.frames(1);
  // Switching the trigger back on makes both overlaps new, so Item is reported again although it
  // never moved.
  EXPECT_EQ(basket_hits->entered, (Names{"Item", "Item", "Other"}));
}

TEST_F(PhysicsTest, EntriesOfOneStepArriveInOrderAndAFaultEndsOnlyItsHandler) {
  GameObject& second = make_item("Second", {5, 0});
  item->set_position({0.2f, 0, 0});
  second.set_position({-0.2f, 0, 0});
  item->need<Contacts>().fail = true;
  t.frames(1);
  // Item comes first although Second lies further left: the order does not follow position. Item's
  // own fault does not stop the later deliveries.
  EXPECT_EQ(basket_hits->entered, (Names{"Item", "Second"}));
  EXPECT_TRUE(item->need<Contacts>().entered.empty());
  // Item and Second overlap each other as well, from -0.05 to 0.05, but neither is a trigger, so
  // only the basket is reported.
  EXPECT_EQ(second.need<Contacts>().entered, (Names{"Basket"}));
  EXPECT_TRUE(t.engine.log().mentions("on_trigger_enter on 'Item': missing object 'Nowhere'"));
}

TEST_F(PhysicsTest, RemovedObjectsAreDroppedFromContacts) {
  basket_hits->remove_other = true;
  GameObject& second = make_item("Second", {5, 0});
  // Taken now because the item pointer must not be used once the basket has removed the object.
  ObjectId item_id = item->id();
  item->set_position({0, 0, 0});
  second.set_position({0.1f, 0, 0});
  t.frames(1);
  // The basket removed Item: Item hears nothing after that, Second still enters.
  EXPECT_EQ(basket_hits->entered, (Names{"Item", "Second"}));
  EXPECT_EQ(t.scene().get(item_id), nullptr);
  t.frames(3);
  // The handler removed Second as well, so no pair may remain.
  EXPECT_EQ(t.engine.system<PhysicsSystem>().contact_count(), 0u);
  // A newcomer in the freed slot, at the same place, is a new entry.
  basket_hits->remove_other = false;
  make_item("Newcomer", {0, 0});
  t.frames(2);
  EXPECT_EQ(basket_hits->entered, (Names{"Item", "Second", "Newcomer"}));
  // The trigger itself going away mid-contact is no fault either.
  t.scene().remove(*basket);
  t.frames(3);
  EXPECT_EQ(t.engine.system<PhysicsSystem>().contact_count(), 0u);
}

TEST(PhysicsFile, CollidersAndBodiesLoadFromTheSceneFile) {
  test_support::TestEngine t;
  auto result = load_scene_text(t.engine, R"(version: 1
objects:
  - name: Basket
    components:
      - BoxCollider: {size: [2, 1], offset: [0, 0.5], trigger: true}
  - name: Item
    components:
      - BoxCollider: {enabled: false}
      - Rigidbody: {kinematic: true, gravity_scale: 2, velocity: [1, 0]}
      - Rigidbody: {mass: 3}
)",
                                "physics.yaml");
  ASSERT_EQ(result.errors.size(), 1u) << result.report();
  // The column is that of the key itself: the opening brace is at 20 and mass at 21.
  EXPECT_NE(result.errors.at(0).text().find("physics.yaml:10:21: unknown field 'mass' of Rigidbody"), std::string::npos)
      << result.report();
  GameObject& basket = t.scene().find("Basket");
  auto& c = basket.need<BoxCollider>();
  EXPECT_TRUE(c.trigger);
  // Half the height of 1 is taken from the offset of 0.5, which puts the lower edge at 0.
  EXPECT_EQ(c.world_rect().min.y, 0);
  GameObject& item = t.scene().find("Item");
  EXPECT_FALSE(item.need<BoxCollider>().enabled());
  auto& body = item.need<Rigidbody>();
  EXPECT_TRUE(body.kinematic);
  EXPECT_EQ(body.gravity_scale, 2);
  EXPECT_EQ(body.velocity, (Vec2{1, 0}));
}

TEST_F(PhysicsTest, NothingMeetsBeyondTheDesignFrame) {
  // Without a camera the frame is 12 x 8 around the origin: x within -6..6.
  struct Case {
    const char* name;
    float basket_x, item_x;
    bool entry;
  };
  // An overlap counts only if part of it lies in the frame. Basket 5.5..7.5 and item 5.55..6.05
  // share a strip that starts before 6; with the item at 6.25..6.75 the shared part is wholly
  // outside, though the basket still reaches in.
  for (const Case& c : {Case{"inside", 0, 0.5f, true}, Case{"meeting across the edge", 6.5f, 5.8f, true},
                        Case{"meeting beyond the edge", 6.5f, 6.5f, false}, Case{"far off", 9, 9, false},
                        Case{"far off on the left", -10.9f, -10.7f, false}}) {
    SCOPED_TRACE(c.name);
    basket_hits->entered.clear();
    // Ends the contact left by the previous case, so that each case starts with the pair apart.
    put(*item, 40);
    basket->set_position({c.basket_x, 0, 0});
    put(*item, c.item_x);
    t.frames(2);
    EXPECT_EQ(basket_hits->entered.size(), c.entry ? 1u : 0u);
  }
  // A pair that overlapped beyond the edge meets once it comes into the frame together.
  basket_hits->entered.clear();
  basket->set_position({6.5f, 0, 0});
  put(*item, 6.6f);
  // Both objects move before the next frame runs, so they never separate; only the frame edge can
  // make this an entry.
  basket->set_position({5.5f, 0, 0});
  put(*item, 5.6f);
  EXPECT_EQ(basket_hits->entered, (Names{"Item"}));
}
