// A screen-space button: a press on it and a release over it, without a drag in
// between, calls on_click. While pressed its object's image is drawn darker.
#pragma once
#include "platform/ui/UiElement.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

class UiButton : public UiElement {
 public:
  UiButton() : UiElement(Kind::Button) {}

  // False: it still takes presses (nothing reaches what lies below) but never clicks.
  bool interactable = true;
  Binding on_click;
  // Hit box in world units at scale 1; 0: the size of the object's UiImage.
  Vec2 size{0, 0};

  bool clickable() const { return interactable && live(); }
};

}  // namespace platform
