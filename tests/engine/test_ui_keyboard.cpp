// The in-game keyboard: keys typing into the edited field without ending the edit,
// done moving on, showing with its fields, and the hinted key.
#include <gtest/gtest.h>

#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiElementBox.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiKeyboard.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Drives an on-screen keyboard through simulated taps and frames, checking the text, focus and
// hints that result. The fixture builds two input fields, each paired with a model text and a
// light, and hands all three lists to the keyboard in the same order, so one index names a set. A
// test taps key objects by name, runs frames so the keyboard can react, then reads the fields and
// the UI system. A recorder bound to both fields' end-of-edit event collects the submitted texts,
// which shows whether a tap closed an edit.
struct Ends : Behaviour {
  std::vector<std::string> ended;
  void End(std::string s) { ended.push_back(s); }
};

struct KeyboardTest : ::testing::Test {
  test_support::TestEngine t;
  HeadlessDriver& d = t.driver;
  UiSystem& ui = t.engine.system<UiSystem>();
  GameObject& sink = t.scene().create("Sink");
  Ends& ends = sink.add<Ends>();
  GameObject& form = t.scene().create("Form");
  UiInputField* fields[2];
  UiText* models[2];
  GameObject* lights[2];
  UiKeyboard* keyboard = nullptr;

  KeyboardTest() {
    // The binding below names its operation by the string "End", so the type and that operation
    // are registered before any edit can end.
    platform::Registry(t.engine.types()).behaviour<Ends>("Ends").op("End", &Ends::End);
    for (int i = 0; i < 2; ++i) {
      GameObject& f = t.scene().create("Field" + std::to_string(i), &form);
      // The fields stand at y 3 and y 2 and are 0.8 high, which leaves a gap of 0.2, so a tap on
      // one cannot land on the other.
      f.set_position({2, 3.0f - i, 0});
      fields[i] = &f.add<UiInputField>();
      fields[i]->size = {3, 0.8f};
      fields[i]->on_end_edit = Binding{ObjectRef(sink), "End", {}};
      GameObject& m = t.scene().create("Model" + std::to_string(i));
      m.set_position({-3, 3.0f - i, 0});
      models[i] = &m.add<UiText>();
      lights[i] = &t.scene().create("Light" + std::to_string(i));
      // Both lights start off, so a lit one later is the keyboard's doing.
      lights[i]->set_active(false);
    }
    // The two models call for different keys: "Al" needs shift, letters and done, while "b c" also
    // needs space.
    models[0]->text = "Al";
    models[1]->text = "b c";
    GameObject& k = t.scene().create("Keyboard");
    k.set_position({0, -2, 0});
    k.set_active(false);  // wakes, building its keys, with its settings below
    keyboard = &k.add<UiKeyboard>();
    keyboard->key = Picture{"art/key"};
    keyboard->key_lit = Picture{"art/key_lit"};
    keyboard->plate = Picture{"art/plate"};
    keyboard->plate_below = 0.5f;
    for (int i = 0; i < 2; ++i) {
      keyboard->fields.push_back(*fields[i]);
      keyboard->models.push_back(*models[i]);
      keyboard->lights.push_back(ObjectRef(*lights[i]));
    }
    k.set_active(true);
    d.frames(2);
  }
  // Goes through a pointer tap on the object, as a player's press would, rather than calling the
  // keyboard directly.
  void key(const std::string& name) { d.tap_object("Key " + name); }
  GameObject* hinted() { return keyboard->hinted_key(); }
};

}  // namespace

TEST_F(KeyboardTest, KeysTypeIntoTheEditedFieldWithoutEndingTheEdit) {
  // Shown with its fields, on the first one.
  ASSERT_TRUE(keyboard->shown());
  EXPECT_EQ(ui.focused_field(), fields[0]);
  EXPECT_TRUE(lights[0]->active_self());
  EXPECT_FALSE(lights[1]->active_self());
  // The text grows as "A", "Ab", "Ab ", then shrinks to "Ab" and "A", and ends as "Al". A shift
  // that stayed on would give "AL".
  key("shift");
  key("a");
  key("b");  // shift lasts one letter
  key("space");
  key("delete");
  key("delete");
  key("l");
  d.frames(1);
  EXPECT_EQ(fields[0]->text, "Al");
  // Every key lies outside the field, where a tap would otherwise end the edit and record an entry
  // here.
  EXPECT_TRUE(ends.ended.empty());
  EXPECT_EQ(ui.focused_field(), fields[0]);
}

TEST_F(KeyboardTest, EveryLetterHasItsOwnKeyAndNoKeysOverlap) {
  std::vector<GameObject*> keys;
  for (char c = 'a'; c <= 'z'; ++c) keys.push_back(keyboard->key_object(std::string(1, c)));
  for (const char* k : {"shift", "space", "delete", "done"}) keys.push_back(keyboard->key_object(k));
  for (size_t i = 0; i < keys.size(); ++i) {
    ASSERT_NE(keys[i], nullptr) << i;
    Rect a = *ui_element_box(*keys[i]);
    // Both corners inside this 12 by 8 area put the whole key inside it.
    const Rect frame{{-6, -4}, {6, 4}};
    EXPECT_TRUE(frame.contains(a.min) && frame.contains(a.max)) << keys[i]->name();
    // Looking only at earlier keys compares each pair once and never a key with itself.
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(a.overlaps(*ui_element_box(*keys[j]))) << keys[i]->name() << " on " << keys[j]->name();
  }
}

TEST_F(KeyboardTest, ThePlateReachesBelowTheLastRowAndStaysAPlate) {
  GameObject* plate = keyboard->key_object("a")->parent()->find_child("Plate");
  ASSERT_NE(plate, nullptr);
  Rect back = *ui_element_box(*plate);
  Rect first = *ui_element_box(*keyboard->key_object("a"));
  Rect last = *ui_element_box(*keyboard->key_object("shift"));
  EXPECT_GT(back.max.y, first.max.y);
  // The plate's margin under the last row equals the one above the first row plus plate_below: 0.2
  // above would mean 0.7 below.
  EXPECT_NEAR(back.max.y - first.max.y, last.min.y - back.min.y - 0.5f, 1e-4f);
  // Repainting the caps for a new hint leaves it alone.
  key("shift");
  d.frames(1);
  EXPECT_EQ(plate->get<UiImage>()->picture.id, "art/plate");
}

TEST_F(KeyboardTest, DoneEndsTheEditAndGoesOnWhereTheFieldIsStillOpen) {
  key("x");
  key("done");
  d.frames(2);
  EXPECT_EQ(ends.ended, (std::vector<std::string>{"x"}));
  // Still open (a judge that did not close it): the same field again.
  EXPECT_EQ(ui.focused_field(), fields[0]);
  // Stands in for a judge that accepted the answer and closed the field, so done now has to pass
  // over it.
  fields[0]->interactable = false;
  key("done");
  d.frames(2);
  EXPECT_EQ(ui.focused_field(), fields[1]);
  EXPECT_TRUE(lights[1]->active_self());
  // A tap elsewhere ends the edit; the next key goes on in the same field.
  d.tap({0, 0.5f});
  // The tapped point is clear of both fields and the keys, so nothing takes over the focus.
  EXPECT_EQ(ui.focused_field(), nullptr);
  key("q");
  d.frames(1);
  EXPECT_EQ(fields[1]->text, "q");
  // No open field left: the keys go away and take no presses.
  fields[1]->interactable = false;
  d.frames(2);
  EXPECT_FALSE(keyboard->shown());
  EXPECT_EQ(t.scene().try_find("Key a"), nullptr);
}

TEST_F(KeyboardTest, TheHintedKeyLeadsToTheModelText) {
  // The empty field has to become "Al", and its capital needs shift before the letter.
  EXPECT_EQ(hinted(), keyboard->key_object("shift"));
  key("shift");
  d.frames(1);
  EXPECT_EQ(hinted(), keyboard->key_object("a"));
  EXPECT_EQ(hinted()->get<UiImage>()->picture.id, "art/key_lit");
  EXPECT_EQ(keyboard->key_object("b")->get<UiImage>()->picture.id, "art/key");
  // The caps follow shift, so the label is a capital while the object keeps its lower-case name.
  EXPECT_EQ(keyboard->key_object("b")->get<UiText>()->text, "B");
  key("a");
  key("x");
  d.frames(1);
  // "Ax" is no longer a beginning of "Al", so the way to the model leads back through delete.
  EXPECT_EQ(hinted(), keyboard->key_object("delete"));
  key("delete");
  key("l");
  d.frames(1);
  EXPECT_EQ(hinted(), keyboard->key_object("done"));
  d.tap_object("Field1");
  key("b");
  d.frames(1);
  // The hint now follows the second field's own model: after "b" in "b c" comes the blank.
  EXPECT_EQ(hinted(), keyboard->key_object("space"));
}

TEST_F(KeyboardTest, WithoutFieldsItTypesIntoWhateverIsEdited) {
  keyboard->fields.clear();
  // The fixture leaves the first field focused, and an edit still open would keep the keyboard up
  // even with an empty list.
  ui.end_edit();
  d.frames(2);
  EXPECT_FALSE(keyboard->shown());
  EXPECT_FALSE(ui.keyboard_shown());
  d.tap_object("Field1");
  d.frames(1);
  ASSERT_TRUE(keyboard->shown());
  EXPECT_TRUE(ui.keyboard_shown());
  key("z");
  d.frames(1);
  EXPECT_EQ(ui.focused_field(), fields[1]);
  EXPECT_EQ(fields[0]->text, "");
  EXPECT_EQ(fields[1]->text, "z");
}
