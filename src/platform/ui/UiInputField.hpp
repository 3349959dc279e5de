// A text entry box of the screen-space UI. Tapping it starts editing (the front end
// then opens the on-screen keyboard); typed text arrives through UiSystem. Editing
// ends with the enter key or a press anywhere else, and on_end_edit then gets the
// whole text as its string argument.
#pragma once
#include <string>

#include "platform/ui/UiElement.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

class UiInputField : public UiElement {
 public:
  UiInputField() : UiElement(Kind::InputField) {}

  std::string text;         // UTF-8
  std::string placeholder;  // shown, faded, while the text is empty
  bool interactable = true;
  Binding on_end_edit;       // arg: the whole text
  Binding on_value_changed;  // arg: the whole text, after every change while editing
  Vec2 size{3, 0.8f};        // box in world units at scale 1
  float text_size = 0;       // line height in world units; 0: 0.6 of the box height
  Color color{0.23f, 0.2f, 0.33f, 1};
  int character_limit = 0;  // in characters (code points); 0: none

  bool editable() const { return interactable && live(); }
  // Appends what fits under the limit; control characters are dropped. True when the
  // text changed.
  bool append(const std::string& utf8);
  // Removes the last character; false when empty.
  bool erase_last();
  void set_text(std::string t) { text = std::move(t); }
};

}  // namespace platform
