// An in-game keyboard of big keys on the screen-space UI, for players without a
// physical or system keyboard: letters (a shift key reaches capitals), a space, a
// delete key and a big done key, typing into the field being edited. Its keys never
// end that edit. It is shown while one of its fields can be edited; done ends the
// edit and goes on with the same field while it is still open, else the first open
// one; a key pressed while nothing is edited goes on with the field edited last.
// The next key to press lights up, read from the text the field should copy, and the
// line that is copied lights up with it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiText.hpp"

namespace platform {

class UiKeyboard;

// One key; its object carries the key's UiButton, UiImage and UiText.
class UiKey : public Component {
 public:
  enum class Action { Letter, Shift, Space, Delete, Done };
  Action action = Action::Letter;
  std::string letter;  // lower case
  // The scene-file operation "Type": the key's UiButton calls it.
  void Type();
};

class UiKeyboard : public Behaviour {
 public:
  // In edit order; with none, it types into whatever field is edited.
  std::vector<ComponentRef<UiInputField>> fields;
  // fields[i] copies models[i] (optional), and lights[i] is shown while it is edited.
  std::vector<ComponentRef<UiText>> models;
  std::vector<ObjectRef> lights;
  Picture key;
  Picture key_lit;
  // For the space and done keys, wider than two letters; empty: key and key_lit.
  Picture key_wide;
  Picture key_wide_lit;
  Picture plate;  // drawn behind the keys, a little larger
  // How much further the plate reaches below the last row, in world units: down to
  // the screen's edge, so that nothing behind shows under the keys.
  float plate_below = 0;
  Vec2 size{11.6f, 3.6f};  // world units covered by the keys
  float gap = 0.1f;
  Color label_color{0.23f, 0.2f, 0.33f, 1};
  // Called on every key press (the key's click).
  Binding on_key;

  void awake() override;
  void update() override;

  bool shown() const { return shown_; }
  // The key a player should press next; null when nothing is hinted.
  GameObject* hinted_key() const;
  // The key's object whose label is the text ("a".."z", "shift", "space", "delete",
  // "done"); null when none.
  GameObject* key_object(const std::string& name) const;

  void press(const UiKey& key);

 private:
  UiInputField* open_field(size_t from = 0) const;
  UiInputField* target_field() const;
  // The field edited last while it is still open, else the first open one.
  UiInputField* resume_field() const;
  int index_of(const UiInputField* field) const;
  void build();
  void refresh();
  std::string hint_for(const UiInputField& field, int index) const;

  ObjectId keys_;
  bool shown_ = false;
  bool shifted_ = false;
  bool refocus_ = false;
  ComponentId last_field_;
  // What the caps show now.
  bool painted_ = false;
  ObjectId painted_hint_;
  bool painted_shift_ = false;
};

}  // namespace platform
