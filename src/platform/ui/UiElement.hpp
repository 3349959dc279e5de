// Base of the screen-space UI components, so the UI passes over a scene can tell
// them from everything else with one cast.
#pragma once
#include "platform/core/Component.hpp"

namespace platform {

class UiElement : public Component {
 public:
  enum class Kind { Text, Image, Button, InputField, ScrollView, DragEvents };
  const Kind kind;

 protected:
  explicit UiElement(Kind k) : kind(k) {}
  UiElement(const UiElement& other) = default;
};

}  // namespace platform
