// Screen-space UI: clicks, input fields and their edit end, scroll views, drag
// events, drawing above the world, and the scene-file forms.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiDragEvents.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// What the bindings of a scene call.
struct Sink : Behaviour {
  // One list for all operations, so a single comparison checks which bindings ran, with which
  // argument and in what order.
  std::vector<std::string> calls;
  void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
  void Enter(std::string s) { calls.push_back("Enter " + s); }
  void Typed(std::string s) { calls.push_back("Typed " + s); }
  void BeginDrag() { calls.push_back("BeginDrag"); }
  void Drag() { calls.push_back("Drag"); }
  void EndDrag() { calls.push_back("EndDrag"); }
};

// Members are built in the order written: the driver and UI system come from the engine, and sink
// needs sink_object. All of them are references, so they are valid as long as what they refer to
// lives; a scene load would end the sink unless it is made persistent.
struct UiTest : ::testing::Test {
  test_support::TestEngine t;
  HeadlessDriver& d = t.driver;
  UiSystem& ui = t.engine.system<UiSystem>();
  GameObject& sink_object = t.scene().create("Sink");
  Sink& sink = sink_object.add<Sink>();

  // Adding Sink in C++ needs no registration, but bindings find operations by name, and so do
  // scene files that mention Sink.
  UiTest() {
    platform::Registry(t.engine.types())
        .behaviour<Sink>("Sink")
        .op("Pick", &Sink::Pick)
        .op("Enter", &Sink::Enter)
        .op("Typed", &Sink::Typed)
        .op("BeginDrag", &Sink::BeginDrag)
        .op("Drag", &Sink::Drag)
        .op("EndDrag", &Sink::EndDrag);
  }
  // Without an argument of its own the binding passes on what the event supplies, which is how a
  // field's text reaches Enter and Typed.
  Binding call(const std::string& op, Arg arg = {}) { return Binding{ObjectRef(sink_object), op, std::move(arg)}; }

  // The index becomes the click's argument, so "Pick 2" in the list identifies the button. The 1 x
  // 1 image is centred on the object and reaches half a unit to each side.
  GameObject& button(const std::string& name, Vec2 at, int index, GameObject* parent = nullptr) {
    GameObject& o = t.scene().create(name, parent);
    o.set_position({at.x, at.y, 0});
    auto& image = o.add<UiImage>();
    image.picture = Picture{"art/button"};
    image.size = {1, 1};
    o.add<UiButton>().on_click = call("Pick", index);
    return o;
  }
  // A field 3 wide and 1 high, centred on its position. Ending an edit always shows up as "Enter"
  // with the text; typing is silent unless the test also binds on_value_changed.
  UiInputField& field(const std::string& name, Vec2 at) {
    GameObject& o = t.scene().create(name);
    o.set_position({at.x, at.y, 0});
    auto& f = o.add<UiInputField>();
    f.size = {3, 1};
    f.on_end_edit = call("Enter");
    return f;
  }
};

}  // namespace

TEST_F(UiTest, ButtonClicksOnReleaseOverItWithoutADrag) {
  button("B", {0, 0}, 7);
  // Just inside the corner at (0.5, -0.5).
  d.tap({0.4f, -0.4f});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"Pick 7"}));

  // Off the button at release: no click. Back over it: a click (no drag receiver).
  d.press({0, 0});
  d.move({3, 0});
  d.release({3, 0});
  d.press({0, 0});
  d.move({3, 0});
  d.move({0.1f, 0});
  d.release({0.1f, 0});
  // The press released at x = 3 adds nothing. The second one wandered off just as far but came
  // back before the release, so it counts, making 2 together with the first tap.
  EXPECT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(ui.pressed_object(), nullptr);
}

TEST_F(UiTest, TopmostButtonAndCameraIndependentPlacement) {
  button("Under", {0, 0}, 1);
  button("Over", {0.5f, 0}, 2);
  // x = 0.2 lies on both buttons: "Under" covers -0.5 to 0.5 and "Over" covers 0 to 1. The one
  // created later is on top and takes the click alone.
  d.tap({0.2f, 0});
  EXPECT_EQ(sink.calls.back(), "Pick 2");
  // The UI stays in the design frame when the camera zooms and moves.
  GameObject& cam = t.scene().create("Main Camera");
  cam.set_position({10, 0, 0});
  // The driver's points are in world space, the UI's in the fixed design frame. With the camera at
  // x = 10 and a zoom of 2, design x lies at world 10 + x / 2, so -0.5 is found at 9.75.
  cam.add<Camera>().set_zoom(2);
  d.tap({10 - 0.5f * 0.5f, 0});  // design-frame x = -0.5: only "Under"
  EXPECT_EQ(sink.calls.back(), "Pick 1");
  EXPECT_EQ(ui.pointer(), (Vec2{-0.5f, 0}));
  button("Far", {-3, 2}, 3);
  // point_of converts the other way: design (-3, 2) becomes (10 - 3 / 2, 2 / 2) = (8.5, 1), which
  // can be passed straight to tap.
  EXPECT_EQ(d.point_of("Far"), (Vec2{10 - 1.5f, 1}));
  d.tap_object("Far");
  EXPECT_EQ(sink.calls.back(), "Pick 3");
}

TEST_F(UiTest, InputFieldEndsEditWithTheWholeText) {
  UiInputField& f = field("InputField1", {0, 0});
  f.on_value_changed = call("Typed");
  EXPECT_FALSE(ui.wants_text_input());
  d.tap({0, 0});
  ASSERT_TRUE(ui.wants_text_input());
  ASSERT_TRUE(ui.editing_box().has_value());
  // The box being edited is the field's own rectangle: half of 3 by 1 around the origin.
  EXPECT_EQ(ui.editing_box()->max, (Vec2{1.5f, 0.5f}));
  // All three inputs come before a single frame and have to be applied in order: "Chi", "Chinax",
  // then the last character goes and leaves "China".
  ui.text_input("Chi");
  ui.text_input("nax");
  ui.key_backspace();
  d.frames(1);
  EXPECT_EQ(f.text, "China");
  // The edit is still open, so an "Enter" must not have come first.
  EXPECT_TRUE(sink.calls.empty() || sink.calls.front().rfind("Typed", 0) == 0);
  ui.key_enter();
  d.frames(1);
  EXPECT_FALSE(ui.wants_text_input());
  // Each change reports the whole text so far, deletion included, and the end of the edit reports
  // it once more through the other binding.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"Typed Chi", "Typed Chinax", "Typed China", "Enter China"}));

  // Typing with no field edited goes nowhere.
  ui.text_input("zz");
  d.frames(1);
  EXPECT_EQ(f.text, "China");
}

// There are two ways out of an edit: losing the focus reports the text, disabling the field does
// not.
TEST_F(UiTest, PressElsewhereEndsEditAndDisabledFieldStopsSilently) {
  UiInputField& a = field("A", {0, 2});
  UiInputField& b = field("B", {0, -2});
  d.tap({0, 2});
  ui.text_input("x");
  d.frames(1);
  d.tap({0, -2});  // editing moves to B: A ends first
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"Enter x"}));
  EXPECT_EQ(ui.focused_field(), &b);
  d.tap({5, 3.5f});  // empty space
  // B was left without typing and still reports its end, with an empty text, so a handler must
  // cope with an empty string.
  EXPECT_EQ(sink.calls.back(), "Enter ");
  EXPECT_FALSE(ui.wants_text_input());

  // A right answer disables the field from its own handler: no more typing there.
  d.tap({0, 2});
  // Disabled in the middle of an edit: the typed "y" and the enter key must both be ignored,
  // leaving the text at "x" and the list at 2 calls.
  a.set_enabled(false);
  ui.text_input("y");
  ui.key_enter();
  d.frames(1);
  EXPECT_EQ(a.text, "x");
  EXPECT_FALSE(ui.wants_text_input());
  EXPECT_EQ(sink.calls.size(), 2u);
  d.tap({0, 2});  // a disabled field is not focused again
  EXPECT_FALSE(ui.wants_text_input());

  // Turning off interactable blocks the focus as well, although the component itself stays
  // enabled.
  b.interactable = false;
  d.tap({0, -2});
  EXPECT_FALSE(ui.wants_text_input());
}

TEST_F(UiTest, InputFieldTextEditing) {
  // A field outside any scene is enough here, since append and erase_last work on its text alone.
  UiInputField f;
  f.character_limit = 4;
  // The string is t, a two-byte UTF-8 letter, r, a control character and k. The limit counts
  // characters and not bytes: four remain and fit, although they take five bytes. Neither r nor k
  // is a hex digit, so each escape ends where it should.
  EXPECT_TRUE(f.append("t\xC3\xBCr\x01k"));  // a control character is dropped
  EXPECT_EQ(f.text, "t\xC3\xBCrk");
  EXPECT_FALSE(f.append("e"));  // at the limit
  // The three calls take k, r and then both bytes of the accented letter. Removing single bytes
  // would leave half a character behind. The return value tells whether there was anything to
  // erase, so the last call on the empty text gives false.
  EXPECT_TRUE(f.erase_last());
  EXPECT_TRUE(f.erase_last());
  EXPECT_TRUE(f.erase_last());  // the two-byte character goes whole
  EXPECT_EQ(f.text, "t");
  EXPECT_TRUE(f.erase_last());
  EXPECT_FALSE(f.erase_last());
}

namespace {

// A horizontal panel: a 4 x 2 viewport on a row of ten 1 x 1 option buttons.
struct ScrollFixture {
  // These pointers own nothing; the scene keeps the objects.
  GameObject* view;
  GameObject* content;
  UiScrollView* scroll;
};

// Each option's index is also its x within the content and its click argument, so a test can work
// out from the scroll position which "Pick" a point must give.
ScrollFixture make_panel(UiTest& u) {
  GameObject& view = u.t.scene().create("P");
  auto& s = view.add<UiScrollView>();
  s.size = {4, 2};
  s.vertical = false;
  GameObject& content = u.t.scene().create("Content", &view);
  s.content = ObjectRef(content);
  for (int i = 0; i < 10; ++i) u.button("Option" + std::to_string(i), {static_cast<float>(i), 0}, i, &content);
  return {&view, &content, &s};
}

}  // namespace

TEST_F(UiTest, ScrollViewNormalizedPositionClampsAndMovesTheContent) {
  ScrollFixture p = make_panel(*this);
  UiScrollView& s = *p.scroll;
  // Content spans [-0.5, 9.5] relative to itself: 10 wide, 6 beyond the viewport.
  EXPECT_EQ(s.scroll_range(), (Vec2{6, 0}));
  struct Case {
    float set, want, content_x;
  };
  // The content's x is -1.5 - 6 * position. At 0 its left edge meets the viewport's: -1.5 - 0.5 =
  // -2. At 1 the right edges meet: -7.5 + 9.5 = 2. The inputs -3 and 7 are clamped to 0 and 1.
  for (Case c :
       {Case{0, 0, -1.5f}, Case{1, 1, -7.5f}, Case{0.5f, 0.5f, -4.5f}, Case{-3, 0, -1.5f}, Case{7, 1, -7.5f}}) {
    s.set_horizontal_normalized(c.set);
    EXPECT_FLOAT_EQ(s.horizontal_normalized(), c.want) << c.set;
    EXPECT_FLOAT_EQ(p.content->position().x, c.content_x) << c.set;
  }
  s.set_vertical_normalized(3);
  EXPECT_FLOAT_EQ(s.vertical_normalized(), 1);
  EXPECT_FLOAT_EQ(p.content->position().y, 0);  // the vertical axis does not scroll

  // Hidden options (outside the viewport) take no press; visible ones click.
  s.set_horizontal_normalized(0);
  d.tap({1.5f, 0});  // Option3 at x = 1.5, the last one inside
  EXPECT_EQ(sink.calls.back(), "Pick 3");
  d.tap({2.5f, 0});  // Option4 lies outside the viewport
  // The second tap hit a real button at x = 2.5, which covers 2 to 3, but the viewport ends at 2.
  // Clipping must therefore apply to presses as well as to drawing.
  EXPECT_EQ(sink.calls.size(), 1u);
}

TEST_F(UiTest, DraggingScrollsAndCancelsTheClick) {
  ScrollFixture p = make_panel(*this);
  UiScrollView& s = *p.scroll;
  // Starts from a known position, so that the fraction expected below follows from the drag
  // distance alone.
  s.set_horizontal_normalized(0);
  // Finger to the left by 3 units shows the right half: 3 / 6.
  d.drag({1.5f, 0}, {-1.5f, 0}, 10);
  EXPECT_FLOAT_EQ(s.horizontal_normalized(), 0.5f);
  // The drag began on an option, and once it scrolls, the release must not click it as well.
  EXPECT_TRUE(sink.calls.empty());
  // Past the end it stops at 1, and turning back scrolls at once.
  d.press({1.5f, 0});
  // 9.5 units of finger travel where 3 were left to scroll. The surplus 6.5 must be dropped; if it
  // were kept, the move back by one unit would show no effect.
  d.move({-8, 0});
  EXPECT_FLOAT_EQ(s.horizontal_normalized(), 1);
  d.move({-7, 0});
  EXPECT_LT(s.horizontal_normalized(), 1);
  d.release({-7, 0});
  // A small wobble is still a tap.
  d.press({1.5f, 0});
  d.move({1.55f, 0.05f});
  d.release({1.55f, 0.05f});
  // Just the number of calls is checked, because which option lies under the finger depends on
  // where the last drag left the row.
  EXPECT_EQ(sink.calls.size(), 1u);
}

// The same drag is reported in two ways: through named bindings on UiDragEvents and through a C++
// component on the object that implements UiDragHandler.
TEST_F(UiTest, DragEventsBindingsAndHandlers) {
  struct Handler : Behaviour, UiDragHandler {
    std::vector<Vec2> moves;
    int begun = 0, ended = 0;
    void on_begin_drag(const UiPointer&) override { ++begun; }
    void on_ui_drag(const UiPointer& p) override {
      moves.push_back(p.position);
      // Makes the icon follow the pointer, so its final position shows that the handler received
      // the last point of the drag.
      object().set_position({p.position.x, p.position.y, 0});
    }
    void on_end_drag(const UiPointer&) override { ++ended; }
  };
  GameObject& icon = button("Icon", {0, 0}, 1);
  auto& events = icon.add<UiDragEvents>();
  events.on_begin_drag = call("BeginDrag");
  events.on_drag = call("Drag");
  events.on_end_drag = call("EndDrag");
  Handler& h = icon.add<Handler>();
  d.drag({0, 0}, {2, 1}, 4);
  // One begin, one drag for each of the four steps and one end. The icon is also a button, and the
  // absence of "Pick 1" shows that the drag cancelled its click.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"BeginDrag", "Drag", "Drag", "Drag", "Drag", "EndDrag"}));
  EXPECT_EQ(h.begun, 1);
  EXPECT_EQ(h.ended, 1);
  EXPECT_EQ(icon.position(), (Vec3{2, 1, 0}));
  // Without moving it stays a click.
  d.tap({2, 1});
  // The tap goes to (2, 1), where the handler left the icon: clicks follow the object's present
  // position.
  EXPECT_EQ(sink.calls.back(), "Pick 1");
}

TEST_F(UiTest, DrawnAboveTheWorldInSceneOrderClippedToTheViewport) {
  GameObject& world = t.scene().create("World");
  world.add<Sprite>().image = Picture{"art/floor"};
  GameObject& label = t.scene().create("Label");
  auto& text = label.add<UiText>();
  text.text = "Hello";
  text.align = TextAlign::Left;
  label.set_local_scale({2, 2, 1});
  GameObject& icon = button("Icon", {3, 0}, 1);
  // The override takes the place of the "art/button" picture that the helper set, without changing
  // it.
  icon.get<UiImage>()->override_picture = Picture{"emoji/1f600"};
  ScrollFixture p = make_panel(*this);
  // The panel is moved after its options were made. They follow as children, and the clip
  // rectangle moves along: 4 by 2 around (0, -3) gives (-2, -4) to (2, -2).
  p.view->set_position({0, -3, 0});

  DrawList list = build_draw_list(t.engine);
  ASSERT_EQ(list.world.size(), 1u);
  // All ten options are listed although most lie outside the viewport; the clip on each item hides
  // them, not their absence. The scroll view adds no item of its own, and the world sprite is in a
  // separate list.
  ASSERT_EQ(list.ui.size(), 12u);  // text, icon, ten options
  EXPECT_EQ(list.ui[0].kind, DrawItem::Kind::Text);
  EXPECT_EQ(list.ui[0].text, "Hello");
  EXPECT_FLOAT_EQ(list.ui[0].font_size, 1.0f);
  EXPECT_EQ(list.ui[0].align, TextAlign::Left);
  EXPECT_EQ(list.ui[1].picture.id, "emoji/1f600");
  ASSERT_TRUE(list.ui[2].clip.has_value());
  EXPECT_EQ(list.ui[2].clip->min, (Vec2{-2, -4}));
  EXPECT_EQ(list.ui[2].clip->max, (Vec2{2, -2}));

  // A pressed button is drawn darker until let go.
  d.press({3, 0});
  // The list is a snapshot, so it has to be built again after each input to show the change.
  list = build_draw_list(t.engine);
  EXPECT_LT(list.ui[1].color.r, 1.0f);
  d.release({3, 0});
  list = build_draw_list(t.engine);
  EXPECT_EQ(list.ui[1].color.r, 1.0f);

  // A disabled text is not drawn.
  text.set_enabled(false);
  EXPECT_EQ(build_draw_list(t.engine).ui.size(), 11u);
}

TEST_F(UiTest, InputFieldShowsPlaceholderAndCaret) {
  UiInputField& f = field("F", {0, 0});
  f.placeholder = "Name";
  DrawList list = build_draw_list(t.engine);
  // The helper adds no image, so the field's single text item is all there is to draw.
  ASSERT_EQ(list.ui.size(), 1u);
  EXPECT_EQ(list.ui[0].text, "Name");
  // The placeholder is partly transparent, to set it apart from text that was typed.
  EXPECT_LT(list.ui[0].color.a, 1.0f);
  d.tap({0, 0});
  ui.text_input("Ali");
  d.frames(1);
  list = build_draw_list(t.engine);
  ASSERT_EQ(list.ui.size(), 1u);
  // The caret is added to the drawn string while the field is edited; the field's own text does
  // not contain it, so it cannot end up in "Enter".
  EXPECT_EQ(list.ui[0].text, "Ali|");
  EXPECT_EQ(list.ui[0].align, TextAlign::Left);
  d.seconds(0.5);
  EXPECT_EQ(build_draw_list(t.engine).ui.at(0).text, "Ali");  // the caret blinks
}

TEST_F(UiTest, SceneFileForms) {
  // Some forms are deliberate edge cases: the scroll view refers by path to a child that comes
  // after it in the text, its position of 1.5 is out of range, and Icon's button has a size of its
  // own.
  const char* text = R"(version: 1
objects:
  - name: Main
    components:
      - Sink: {}
  - name: Canvas
    children:
      - name: Title
        position: [0, 3.5]
        components:
          - UiText: {text: Pick a floor, size: 0.6, color: "#3b3355", align: left, box: [6, 1]}
      - name: InputField1
        position: [0, 2]
        components:
          - UiImage: {picture: art/panel, size: [3, 0.8]}
          - UiInputField: {placeholder: Name, size: [3, 0.8], character_limit: 12, on_end_edit: {target: Main, op: Enter}}
      - name: P
        position: [0, -2]
        components:
          - UiScrollView: {content: Canvas/P/Row, size: [4, 2], vertical: false, horizontal_normalized: 1.5}
        children:
          - name: Row
            children:
              - name: Opt0
                components:
                  - UiImage: {picture: art/floor_1, size: [1, 1], blocks_pointer: true}
                  - UiButton: {on_click: {target: Main, op: Pick, arg: 0}}
              - name: Opt1
                position: [5, 0]
                components:
                  - UiImage: {picture: art/floor_2, size: [1, 1], override_picture: emoji/1f600}
                  - UiButton: {interactable: true, on_click: {target: Main, op: Pick, arg: 1}}
      - name: Icon
        position: [5, 3]
        components:
          - UiImage: {picture: art/icon}
          - UiButton: {size: [1, 1], on_click: {target: Main, op: Pick, arg: 9}}
          - UiDragEvents: {on_begin_drag: {target: Main, op: BeginDrag}, on_drag: {target: Main, op: Drag}, on_end_drag: {target: Main, op: EndDrag}}
)";
  auto result = load_scene_text(t.engine, text, "ui.yaml");
  ASSERT_TRUE(result.ok()) << result.report();
  d.frames(1);
  // The file's bindings name "Main", so the calls arrive in this Sink and not in the one the
  // fixture made.
  Sink& main = t.scene().find("Main").need<Sink>();
  UiScrollView& p = t.scene().find("P").need<UiScrollView>();
  EXPECT_FLOAT_EQ(p.horizontal_normalized(), 1);  // clamped as read
  // Row spans [-0.5, 5.5] around itself, 2 beyond the viewport [-2, 2]: right end shown.
  EXPECT_FLOAT_EQ(t.scene().find("Row").position().x, -2 - 2 + 0.5f);
  // With the row at x = -3.5, Opt1 is at 1.5, inside the viewport. Asking for the point keeps the
  // test free of that sum.
  d.tap(d.point_of("Opt1"));
  d.tap(d.point_of("InputField1"));
  ui.text_input("Ali");
  ui.key_enter();
  d.frames(1);
  d.tap({5, 3});
  // The edit reports "Ali" alone: the placeholder "Name" is not part of the text. A tap on Icon
  // clicks it without any of its drag bindings being called.
  EXPECT_EQ(main.calls, (std::vector<std::string>{"Pick 1", "Enter Ali", "Pick 9"}));

  auto bad = load_scene_text(t.engine, R"(version: 1
objects:
  - name: T
    components:
      - UiText: {align: middle, colour: red}
)",
                             "bad.yaml");
  // Both faults sit in one component, and both must be in the report: the bad value does not hide
  // the unknown field.
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.report().find("expected left, center or right"), std::string::npos) << bad.report();
  EXPECT_NE(bad.report().find("unknown field 'colour'"), std::string::npos) << bad.report();
}

TEST_F(UiTest, ASceneLoadEndsPressAndEditingWithoutEvents) {
  // The loads below discard the scene's objects, while sink and the bindings made by call() go on
  // referring to this one, so it has to survive them.
  t.scene().make_persistent(sink_object);
  int builds = 0;
  // The builder runs once for each load and puts the same button and field in the same places. It
  // holds a reference to builds, which must therefore stay alive through both loads.
  t.engine.set_scene_list({{"only", {}}}, [this, &builds](Engine&, const SceneEntry&) {
    ++builds;
    button("B", {0, 0}, 1);
    field("F", {0, 2});
  });
  t.engine.load_scene_now(0);
  d.tap({0, 2});
  ASSERT_TRUE(ui.wants_text_input());
  d.press({0, 0});  // ends the edit: one "Enter"
  // Requested while the finger is down on "B". The load happens in the next frame, so the release
  // arrives over a new button at the same spot and must not click it.
  t.engine.load_scene(0);
  d.frames(1);
  d.release({0, 0});
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(ui.wants_text_input());
  EXPECT_EQ(ui.pressed_object(), nullptr);
  // The finger that was down through the load must lift before the next press.
  d.tap({0, 0});
  // "Enter " comes from the press that left the field before the load, "Pick 1" from the final
  // tap. An extra entry would mean that the load or the late release had caused an event.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"Enter ", "Pick 1"}));
}
