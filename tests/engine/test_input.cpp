// Pointer dispatch: topmost collider, UI first, drags while held, releases to the
// pressed object (never to a removed component), touches, the back key, tap buttons.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

struct Hooks : Behaviour {
  std::vector<std::string>* out = nullptr;
  void rec(const char* hook) { out->push_back(object().name() + "." + hook); }
  void on_press() override { rec("press"); }
  void on_drag() override { rec("drag"); }
  void on_release() override { rec("release"); }
};

struct Counter : Behaviour {
  int taps = 0;
  void Tap() { ++taps; }
};

struct InputTest : ::testing::Test {
  std::vector<std::string> log;  // outlives the engine
  test_support::TestEngine t;
  HeadlessDriver& d = t.driver;
  InputSystem& input = t.engine.system<InputSystem>();

  InputTest() { platform::Registry(t.engine.types()).behaviour<Counter>("Counter").op("Tap", &Counter::Tap); }

  // A 2 x 2 box with a collider at (x, y), its hooks recorded.
  GameObject& box(const std::string& name, float x, float y, int order = 0, GameObject* parent = nullptr) {
    GameObject& o = t.scene().create(name, parent);
    o.set_position({x, y, 0});
    auto& s = o.add<Sprite>();
    s.size = {2, 2};
    s.order = order;
    o.add<BoxCollider>();
    o.add<Hooks>().out = &log;
    return o;
  }
  size_t count(const std::string& entry) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
  }
};

}  // namespace

TEST_F(InputTest, ReleaseGoesToThePressedObjectWhereverThePointerIs) {
  box("A", 0, 0);
  box("B", 4, 0);
  d.press({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"A.press"}));
  EXPECT_EQ(input.pressed_object(), &t.scene().find("A"));
  d.move({4, 0});  // over B now
  d.frames(3);
  d.release({4, 0});
  // A drag in every held frame after the press, none in the release frame.
  EXPECT_EQ(count("A.drag"), 4u);
  EXPECT_EQ(log.back(), "A.release");
  EXPECT_EQ(count("B.press") + count("B.drag") + count("B.release"), 0u);
  EXPECT_EQ(input.pointer_world(), (Vec2{4, 0}));
  EXPECT_FALSE(input.pointer_held());
}

TEST_F(InputTest, AGoneComponentGetsNoPendingRelease) {
  struct Case {
    const char* name;
    void (*end)(GameObject&);
  };
  const Case cases[] = {
      {"component removed", [](GameObject& o) { o.remove(*o.get<Hooks>()); }},
      {"object removed", [](GameObject& o) { o.scene().remove(o); }},
      {"object deactivated", [](GameObject& o) { o.set_active(false); }},
      {"component disabled", [](GameObject& o) { o.get<Hooks>()->set_enabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    std::string name = std::string("A ") + c.name;
    GameObject& a = box(name, 0, 0, 100);
    d.press({0, 0});
    c.end(a);
    d.frames(2);
    d.release({0, 0});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front(), name + ".press");
    if (GameObject* left = t.scene().find_any(name)) t.scene().remove(*left);
    d.frames(1);
  }
  // Input still works afterwards.
  log.clear();
  box("C", 0, 0);
  d.tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"C.press", "C.release"}));
}

TEST_F(InputTest, AHookRemovingItsOwnObjectEndsThePressCleanly) {
  struct Remover : Behaviour {
    void on_press() override { scene().remove(object()); }
  };
  GameObject& a = box("A", 0, 0);
  a.add<Remover>();
  d.press({0, 0});
  d.frames(2);
  d.release({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"A.press"}));
  EXPECT_EQ(input.pressed_object(), nullptr);
}

TEST_F(InputTest, PressGoesToTheTopmostEnabledCollider) {
  // Sorting order first, then hierarchy order (later in the scene is on top).
  GameObject& low = box("Low", 0, 0, 1);
  GameObject& high = box("High", 0.5f, 0, 5);
  GameObject& late = box("Late", 0, 0.5f, 5);
  GameObject& child = box("Child", 0, 0, 5, &low);
  d.tap({0.2f, 0.2f});
  EXPECT_EQ(log.front(), "Late.press");
  log.clear();

  late.get<BoxCollider>()->set_enabled(false);
  d.tap({0.2f, 0.2f});
  EXPECT_EQ(log.front(), "High.press");  // Child comes before High in scene order
  log.clear();

  high.set_active(false);
  d.tap({0.2f, 0.2f});
  EXPECT_EQ(log.front(), "Child.press");
  log.clear();

  t.scene().remove(child);
  d.frames(1);
  d.tap({0.2f, 0.2f});
  EXPECT_EQ(log.front(), "Low.press");
  EXPECT_EQ(input.object_at({3, 3}), nullptr);
  (void)late;
}

TEST_F(InputTest, UiTakesThePressBeforeColliders) {
  box("World", 0, 0, 1000);
  GameObject& button = t.scene().create("Button");
  button.add<UiImage>().size = {1, 1};
  Counter& counter = button.add<Counter>();
  button.add<UiButton>().on_click = Binding{ObjectRef(button), "Tap", {}};
  GameObject& picture = t.scene().create("Picture");
  picture.set_position({0.8f, 0, 0});
  picture.add<UiImage>().size = {0.5f, 0.5f};

  d.tap({0, 0});
  EXPECT_EQ(counter.taps, 1);
  EXPECT_TRUE(log.empty());

  // A plain picture lets the press through, unless it blocks.
  d.tap({0.8f, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"World.press", "World.release"}));
  log.clear();
  picture.get<UiImage>()->blocks_pointer = true;
  d.tap({0.8f, 0});
  EXPECT_TRUE(log.empty());

  // A button that is not interactable still shields the world, but never clicks.
  button.get<UiButton>()->interactable = false;
  d.tap({0, 0});
  EXPECT_EQ(counter.taps, 1);
  EXPECT_TRUE(log.empty());
  // A disabled button component is not there at all.
  button.get<UiButton>()->set_enabled(false);
  d.tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"World.press", "World.release"}));
}

TEST_F(InputTest, TapButtonFiresOnReleaseOverTheObjectItWasPressedOn) {
  GameObject& b = box("Btn", 0, 0);
  box("Other", 4, 0);
  Counter& counter = b.add<Counter>();
  TapButton& tap = b.add<TapButton>();
  tap.on_tap = Binding{ObjectRef(b), "Tap", {}};

  d.press({0.9f, 0.9f});  // near the rim: inside only at the rest scale
  EXPECT_TRUE(tap.pressed());
  EXPECT_FLOAT_EQ(b.local_scale().x, TapButton::kPressedScale);
  EXPECT_EQ(counter.taps, 0);  // nothing on the press itself
  d.release({0.9f, 0.9f});
  EXPECT_EQ(counter.taps, 1);
  EXPECT_EQ(b.local_scale(), (Vec3{1, 1, 1}));

  // Let go elsewhere: no tap, scale back.
  d.press({0, 0});
  d.move({4, 0});
  d.release({4, 0});
  EXPECT_EQ(counter.taps, 1);
  EXPECT_EQ(b.local_scale(), (Vec3{1, 1, 1}));

  // Pressed elsewhere, let go over it: no tap.
  d.press({4, 0});
  d.move({0, 0});
  d.release({0, 0});
  EXPECT_EQ(counter.taps, 1);

  // Disabled: nothing, no feedback.
  tap.set_enabled(false);
  d.tap({0, 0});
  EXPECT_EQ(counter.taps, 1);
  EXPECT_EQ(b.local_scale(), (Vec3{1, 1, 1}));

  // Disabled while held: the scale comes back, no tap.
  tap.set_enabled(true);
  d.press({0, 0});
  tap.set_enabled(false);
  d.release({0, 0});
  EXPECT_EQ(counter.taps, 1);
  EXPECT_EQ(b.local_scale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(tap.pressed());
}

// A handle pulled down its slot: a drag as far as the pull along its direction fires
// once, whatever the release; a shorter or other drag is no pull.
TEST_F(InputTest, TapButtonWithAPullFiresOnceWhenDraggedAlongIt) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // from the press at (0, 0.5); released at the last point
    int taps;
  } cases[] = {
      {"pulled down past the box", {{0, 0}, {0, -0.5f}, {0, -1.2f}, {0, -3}}, 1},
      {"pulled down, then back and let go over it", {{0, -0.6f}, {0, 0.5f}}, 1},
      {"a little down, let go beside the box", {{0, 0}, {1.5f, 0.2f}}, 0},
      {"a little down, let go over it: a tap", {{0, 0.2f}}, 1},
      {"pushed up", {{0, 1.2f}, {0, 2.5f}}, 0},
      {"sideways", {{1.2f, 0.5f}, {3, 0.5f}}, 0},
      {"slanted, far enough down", {{0.5f, -0.2f}, {0.8f, -0.9f}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& b = box("Handle", 0, 0);
    Counter& counter = b.add<Counter>();
    TapButton& tap = b.add<TapButton>();
    tap.on_tap = Binding{ObjectRef(b), "Tap", {}};
    tap.pull = {0, -1};
    d.press({0, 0.5f});
    for (size_t i = 0; i + 1 < c.path.size(); ++i) d.move(c.path[i]);
    d.move(c.path.back());
    d.release(c.path.back());
    EXPECT_EQ(counter.taps, c.taps);
    EXPECT_EQ(b.local_scale(), (Vec3{1, 1, 1}));
    t.scene().remove(b);
    d.frames(1);
  }
}

TEST_F(InputTest, TapButtonRemovedWhileHeldIsForgotten) {
  GameObject& b = box("Btn", 0, 0);
  Counter& counter = b.add<Counter>();
  TapButton& tap = b.add<TapButton>();
  tap.on_tap = Binding{ObjectRef(b), "Tap", {}};
  d.press({0, 0});
  b.remove(tap);
  d.release({0, 0});
  EXPECT_EQ(counter.taps, 0);
}

TEST_F(InputTest, TouchesBackKeyAndCursor) {
  input.pointer_down(0, {0, 0}, {100, 100});
  input.pointer_down(1, {2, 0}, {300, 100});
  d.frames(1);
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_TRUE(input.touches()[1].began);
  input.pointer_move(0, {0.5f, 0}, {110, 100});
  input.pointer_move(1, {1.5f, 0}, {290, 100});
  d.frames(1);
  const Touch& first = input.touches().at(0);
  const Touch& second = input.touches().at(1);
  EXPECT_FALSE(first.began);
  EXPECT_EQ(first.screen_delta, (Vec2{10, 0}));
  EXPECT_EQ(second.screen_delta, (Vec2{-10, 0}));
  EXPECT_EQ(second.delta, (Vec2{-0.5f, 0}));
  EXPECT_EQ(input.pointer_screen(), (Vec2{110, 100}));
  d.frames(1);
  EXPECT_EQ(input.touches().at(0).screen_delta, (Vec2{}));  // no movement this frame
  input.pointer_up(1, {1.5f, 0});
  d.frames(1);
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].finger, 0);

  d.hold_back(true);
  d.frames(3);
  EXPECT_TRUE(input.back_key_held());  // polled as held, every frame
  d.hold_back(false);
  EXPECT_FALSE(input.back_key_held());

  input.set_cursor_visible(false);
  EXPECT_FALSE(input.cursor_visible());
}

TEST_F(InputTest, SceneFileFormOfTapButton) {
  const char* text = R"(version: 1
objects:
  - name: Btn
    components:
      - Sprite: {size: [2, 2]}
      - Counter: {}
      - TapButton: {on_tap: {op: Tap}, enabled: false}
)";
  auto result = load_scene_text(t.engine, text, "tap.yaml");
  ASSERT_TRUE(result.ok()) << result.report();
  GameObject& b = t.scene().find("Btn");
  b.add<BoxCollider>();  // declared to scene files by the physics module
  d.tap({0, 0});
  EXPECT_EQ(b.need<Counter>().taps, 0);
  b.need<TapButton>().set_enabled(true);
  d.tap({0, 0});
  EXPECT_EQ(b.need<Counter>().taps, 1);
}

// The frame is the camera's view box: 12 x 8 at zoom 1, smaller when zoomed in. A press
// outside it reaches nothing; a drag that began inside goes on wherever the pointer is.
TEST_F(InputTest, APressOutsideTheDesignFrameReachesNothing) {
  box("Edge", 6.5f, 0);  // half inside the frame, half beyond it
  struct Case {
    float zoom;
    Vec2 at;
    bool pressed;
  } cases[] = {{1, {5.8f, 0}, true},
               {1, {6.2f, 0}, false},
               {1, {6.0f, 4.5f}, false},
               {2, {2.9f, 0}, true},
               {2, {3.1f, 0}, false}};
  GameObject& cam = t.scene().create("Main Camera");
  Camera& camera = cam.add<Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoom) + " at " + std::to_string(c.at.x));
    log.clear();
    camera.set_zoom(c.zoom);
    t.scene().find("Edge").set_position({c.zoom == 1 ? 6.5f : 3.2f, c.at.y, 0});
    d.press(c.at);
    d.move({7.5f, 0});
    d.release({7.5f, 0});
    EXPECT_EQ(count("Edge.press"), c.pressed ? 1u : 0u);
    EXPECT_EQ(count("Edge.release"), c.pressed ? 1u : 0u);
  }
}

TEST_F(InputTest, AControlShrunkToScaleZeroTakesNoPressAtItsCentre) {
  GameObject& b = box("Next", 1, 1);
  b.set_local_scale({0, 0, 1});
  d.tap({1, 1});
  EXPECT_EQ(count("Next.press"), 0u);
  b.set_local_scale({1, 1, 1});
  d.tap({1, 1});
  EXPECT_EQ(count("Next.press"), 1u);
}
