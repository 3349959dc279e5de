/*
 * Builds a grid of key objects in code and turns presses on them into text events for the UI
 * system. A key's button calls Type on its UiKey, which finds the keyboard above it and hands
 * itself to press(). That queues text, backspace or enter in UiSystem, so the field changes only
 * when the queue is handled, not within press(). update() then follows the focus, shows or hides
 * the keys and repaints them through refresh(). The shift state, the last edited field and the
 * pending refocus after done link these steps.
 */
#include "platform/ui/UiKeyboard.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

namespace {

// The third row leaves column 0 to shift and columns 8 and 9 to space and done. The loops in
// build() use these lengths (10, 9 and 7) as plain numbers, so change both together.
constexpr const char* kRows[] = {"abcdefghij", "klmnopqrs", "tuvwxyz"};
constexpr int kColumns = 10;
constexpr int kKeyRows = 3;
constexpr float kLabelShare = 0.62f;  // of a key's height
constexpr float kSpaceLabelShare = 0.3f;
constexpr float kIconShare = 0.7f;

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void UiKey::Type() {
  // The search starts at the parent and climbs: keys sit under the "Keys" object, which sits under
  // the keyboard's own object.
  for (GameObject* o = object().parent(); o; o = o->parent())
    if (auto* keyboard = o->get<UiKeyboard>()) {
      keyboard->press(*this);
      return;
    }
}

void UiKeyboard::awake() { build(); }

void UiKeyboard::build() {
  GameObject& keys = scene().create("Keys", &object());
  keys.set_local_position({0, 0, 0});
  keys_ = keys.id();
  // Hidden to match shown_, which starts false; update() activates the keys when a field can be
  // edited.
  keys.set_active(false);
  if (!plate.empty()) {
    // Made first, so that it is drawn under the keys.
    GameObject& back = scene().create("Plate", &keys);
    // Moving the centre down by half of plate_below while the height grows by all of it keeps the
    // top edge in place, so only the bottom edge reaches lower.
    back.set_local_position({0, -plate_below / 2, 0});
    auto& image = back.add<UiImage>();
    image.picture = plate;
    image.size = {size.x + 2 * gap + 0.2f, size.y + 2 * gap + 0.2f + plate_below};
  }
  // The gaps are taken off before dividing. With the default size and gap, w = (11.6 - 0.9) / 10 =
  // 1.07 and h = (3.6 - 0.2) / 3, about 1.13.
  const float w = (size.x - gap * (kColumns - 1)) / kColumns;
  const float h = (size.y - gap * (kKeyRows - 1)) / kKeyRows;
  auto add_key = [&](UiKey::Action action, const std::string& name, float x, float y, float columns, const char* icon) {
    // key_object() finds keys by this "Key " prefix and name, so the names must match what
    // hint_for() returns.
    GameObject& k = scene().create("Key " + name, &keys);
    k.set_local_position({x, y, 0});
    float width = w * columns + gap * (columns - 1);
    auto& image = k.add<UiImage>();
    image.picture = columns > 2 && !key_wide.empty() ? key_wide : key;
    image.size = {width, h};
    auto& button = k.add<UiButton>();
    // Hit boxes meet across the gaps: a finger between two keys still types one.
    button.size = {width + gap, h + gap};
    // "Type" must stay the same as the operation name registered for UiKey, since the binding
    // finds it by that text.
    button.on_click = Binding{ObjectRef(k), "Type", {}};
    auto& cap = k.add<UiKey>();
    cap.action = action;
    cap.letter = action == UiKey::Action::Letter ? name : "";
    if (icon) {
      // The icon gets its own object, so the key's own UiImage stays the cap that refresh() swaps
      // between plain and lit.
      GameObject& pic = scene().create("Icon", &k);
      pic.set_local_position({0, 0, 0});
      auto& i = pic.add<UiImage>();
      i.picture = Picture{icon};
      i.size = {h * kIconShare, h * kIconShare};
    } else if (action == UiKey::Action::Letter) {
      auto& label = k.add<UiText>();
      label.text = name;
      label.size = h * kLabelShare;
      label.color = label_color;
    } else if (action == UiKey::Action::Space) {
      auto& label = k.add<UiText>();
      label.text = "space";
      label.size = h * kSpaceLabelShare;
      label.color = label_color;
    }
  };
  const float top = size.y / 2 - h / 2;
  const float step_x = w + gap;
  const float step_y = h + gap;
  // The centre of a key starting at column `from` (0..10) and `span` columns wide.
  auto column_x = [&](float from, float span = 1) { return -size.x / 2 + w / 2 + (from + (span - 1) / 2) * step_x; };
  // Three rows of ten columns, so that each key is as high as a finger on a phone:
  // the letters, delete ending the second row, shift, space and done beside the last.
  for (int c = 0; c < 10; ++c)
    add_key(UiKey::Action::Letter, std::string(1, kRows[0][c]), column_x(c), top, 1, nullptr);
  for (int c = 0; c < 9; ++c)
    add_key(UiKey::Action::Letter, std::string(1, kRows[1][c]), column_x(c), top - step_y, 1, nullptr);
  add_key(UiKey::Action::Delete, "delete", column_x(9), top - step_y, 1, "emoji/2b05");
  add_key(UiKey::Action::Shift, "shift", column_x(0), top - 2 * step_y, 1, "emoji/2b06");
  for (int c = 0; c < 7; ++c)
    add_key(UiKey::Action::Letter, std::string(1, kRows[2][c]), column_x(c + 1), top - 2 * step_y, 1, nullptr);
  add_key(UiKey::Action::Space, "space", column_x(8), top - 2 * step_y, 1, nullptr);
  add_key(UiKey::Action::Done, "done", column_x(9), top - 2 * step_y, 1, "emoji/2705");
}

// Returns -1 for null too; without that test a null field would equal a reference that no longer
// resolves.
int UiKeyboard::index_of(const UiInputField* field) const {
  for (size_t i = 0; i < fields.size(); ++i)
    if (field && fields[i].try_get() == field) return static_cast<int>(i);
  return -1;
}

// Tries each field once, starting at `from` and wrapping round: with three fields and from = 2 the
// order is 2, 0, 1. An empty list skips the loop, so the modulo never divides by zero.
UiInputField* UiKeyboard::open_field(size_t from) const {
  for (size_t n = 0; n < fields.size(); ++n) {
    UiInputField* f = fields[(from + n) % fields.size()].try_get();
    if (f && f->editable()) return f;
  }
  return nullptr;
}

// The focused field wins even if it is not in the list; index_of() then gives -1 and no hint
// follows.
UiInputField* UiKeyboard::target_field() const {
  if (UiInputField* f = engine().system<UiSystem>().focused_field()) return f;
  return open_field();
}

GameObject* UiKeyboard::key_object(const std::string& name) const {
  GameObject* keys = scene().get(keys_);
  return keys ? keys->find_child("Key " + name) : nullptr;
}

// Names the key that brings the field one step closer to its model. For the model "Cat", an empty
// field gives "shift", then "c" once shifted; "Ca" gives "t", "Cx" gives "delete" and "Cat" gives
// "done". An empty result means no hint.
std::string UiKeyboard::hint_for(const UiInputField& field, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= models.size()) return "";
  const UiText* model = models[static_cast<size_t>(index)].try_get();
  if (!model) return "";
  const std::string& want = model->text;
  const std::string& have = field.text;
  if (have == want) return "done";
  // Text that is not a proper prefix of the model can only be mended by deleting, one character at
  // a time.
  if (have.size() >= want.size() || want.compare(0, have.size(), have) != 0) return "delete";
  unsigned char next = static_cast<unsigned char>(want[have.size()]);
  if (next == ' ') return "space";
  if (!std::isalpha(next)) return "";
  // Works both ways: shift is also hinted to switch capitals off before a lower-case letter.
  if ((std::isupper(next) != 0) != shifted_) return "shift";
  return std::string(1, static_cast<char>(std::tolower(next)));
}

GameObject* UiKeyboard::hinted_key() const {
  if (!shown_) return nullptr;
  UiInputField* f = target_field();
  return f ? key_object(hint_for(*f, index_of(f))) : nullptr;
}

void UiKeyboard::update() {
  UiSystem& ui = engine().system<UiSystem>();
  // Once done has ended the edit: the same field while it is still open (a wrong
  // entry), else the first open one.
  if (refocus_ && !ui.focused_field()) {
    refocus_ = false;
    if (UiInputField* next = resume_field()) ui.focus(*next);
  }
  if (UiInputField* f = ui.focused_field()) last_field_ = f->id();
  // Without a field list the keys follow the focus; with one they stay up as long as a listed
  // field is editable, focused or not.
  bool now = fields.empty() ? ui.focused_field() != nullptr : open_field() != nullptr;
  if (now && !shown_ && !ui.focused_field())
    if (UiInputField* f = open_field()) ui.focus(*f);
  shown_ = now;
  if (GameObject* keys = scene().get(keys_); keys && keys->active_self() != shown_) keys->set_active(shown_);
  refresh();
}

void UiKeyboard::refresh() {
  UiSystem& ui = engine().system<UiSystem>();
  UiInputField* focused = ui.focused_field();
  for (size_t i = 0; i < lights.size(); ++i)
    if (GameObject* light = lights[i].try_get()) {
      // The last test matters when nothing is focused: a dead reference would otherwise equal the
      // null focus and turn its light on.
      bool on = shown_ && i < fields.size() && fields[i].try_get() == focused && focused;
      if (light->active_self() != on) light->set_active(on);
    }
  if (!shown_) return;
  GameObject* hinted = hinted_key();
  GameObject* keys = scene().get(keys_);
  if (!keys) return;
  // The caps change only with the hint and the shift.
  ObjectId hinted_id = hinted ? hinted->id() : ObjectId{};
  // Repainting is skipped while neither input has changed, so code that alters a cap for another
  // reason must also clear painted_.
  if (painted_ && hinted_id == painted_hint_ && shifted_ == painted_shift_) return;
  painted_ = true;
  painted_hint_ = hinted_id;
  painted_shift_ = shifted_;
  for (GameObject* k : keys->children()) {
    auto* cap = k->get<UiKey>();
    if (!cap) continue;  // the plate
    if (auto* image = k->get<UiImage>()) {
      bool wide = image->size.x > image->size.y * 2.5f && !key_wide.empty();
      const Picture& lit = wide ? key_wide_lit : key_lit;
      image->picture = (k == hinted && !lit.empty()) ? lit : (wide ? key_wide : key);
    }
    auto* label = k->get<UiText>();
    if (label && cap->action == UiKey::Action::Letter) label->text = shifted_ ? upper(cap->letter) : cap->letter;
  }
}

UiInputField* UiKeyboard::resume_field() const {
  // Kept as an id and looked up again, because the field may be gone since it was last edited.
  auto* last = dynamic_cast<UiInputField*>(scene().get(last_field_));
  if (last && last->editable() && (fields.empty() || index_of(last) >= 0)) return last;
  return open_field();
}

void UiKeyboard::press(const UiKey& k) {
  UiSystem& ui = engine().system<UiSystem>();
  // Runs before the focus is checked, so a field the handler focuses receives this key.
  on_key.invoke(engine());
  // Typing after a tap elsewhere ended the edit goes on where it was.
  if (!ui.focused_field())
    if (UiInputField* f = resume_field()) ui.focus(*f);
  switch (k.action) {
    case UiKey::Action::Letter:
      ui.text_input(shifted_ ? upper(k.letter) : k.letter);
      // Shift lasts for one letter; space and delete leave it on.
      shifted_ = false;
      break;
    case UiKey::Action::Shift: shifted_ = !shifted_; break;
    case UiKey::Action::Space: ui.text_input(" "); break;
    case UiKey::Action::Delete: ui.key_backspace(); break;
    case UiKey::Action::Done:
      ui.key_enter();
      refocus_ = true;
      break;
  }
  // Shows a shift change at once. The hint for a typed letter follows in a later update(), after
  // the queued text has reached the field.
  refresh();
}

}  // namespace platform
